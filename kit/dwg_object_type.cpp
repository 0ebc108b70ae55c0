/*
 * Maps each DwgClass to its class definition and object type: the enum value indexes kClassDefs,
 * whose order must match the enum, and the type number is 500 plus that index.
 */
#include "kit/dwg_object_type.h"

#include <array>

namespace {

constexpr uint16_t kFirstClassNumber = 500;

// In the order of DwgClass.
constexpr std::array<DwgClassDef, 7> kClassDefs{{
    {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes", 0, false},
    {"ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes", 0, false},
    {"LAYOUT", "AcDbLayout", "ObjectDBX Classes", 0, false},
    {"RASTERVARIABLES", "AcDbRasterVariables", "ISM", 0, false},
    {"IMAGEDEF", "AcDbRasterImageDef", "ISM", 0, false},
    {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", 1, false},
    {"IMAGE", "AcDbRasterImage", "ISM", 127, true},
}};

}  // namespace

std::span<const DwgClassDef> dwgClassDefs() { return kClassDefs; }

DwgObjectType dwgClassType(DwgClass dwgClass) {
  const auto index = static_cast<uint16_t>(dwgClass);
  // kImage has index 6, so it gets number 506; it is the only entity class in the table.
  return {static_cast<uint16_t>(kFirstClassNumber + index), kClassDefs[index].isEntity};
}
