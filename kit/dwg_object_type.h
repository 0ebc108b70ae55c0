// Object type numbers of the drawing file: fixed numbers for the classes
// the format always knew, and class numbers from 500 up for the others,
// each described in the file's classes section.
#pragma once

#include <cstdint>
#include <span>

struct DwgObjectType {
  uint16_t number;
  bool isEntity;
};

namespace DwgType {
constexpr DwgObjectType kSeqEnd{6, true};
constexpr DwgObjectType kBlock{4, true};
constexpr DwgObjectType kEndBlock{5, true};
constexpr DwgObjectType kVertex2d{10, true};
constexpr DwgObjectType kPolyline2d{15, true};
constexpr DwgObjectType kLine{19, true};
constexpr DwgObjectType kDictionary{42, false};
constexpr DwgObjectType kMText{44, true};
constexpr DwgObjectType kBlockControl{48, false};
constexpr DwgObjectType kBlockHeader{49, false};
constexpr DwgObjectType kLayerControl{50, false};
constexpr DwgObjectType kLayer{51, false};
constexpr DwgObjectType kStyleControl{52, false};
constexpr DwgObjectType kStyle{53, false};
constexpr DwgObjectType kLinetypeControl{56, false};
constexpr DwgObjectType kLinetype{57, false};
constexpr DwgObjectType kViewControl{60, false};
constexpr DwgObjectType kUcsControl{62, false};
constexpr DwgObjectType kViewportControl{64, false};
constexpr DwgObjectType kViewport{65, false};
constexpr DwgObjectType kAppIdControl{66, false};
constexpr DwgObjectType kAppId{67, false};
constexpr DwgObjectType kDimStyleControl{68, false};
constexpr DwgObjectType kDimStyle{69, false};
constexpr DwgObjectType kViewportEntityControl{70, false};
constexpr DwgObjectType kMlineStyle{73, false};
constexpr DwgObjectType kHatch{78, true};
}  // namespace DwgType

// A class of the classes section.
struct DwgClassDef {
  const char* dxfName;
  const char* cppName;
  const char* appName;
  uint16_t proxyFlags;
  bool isEntity;
};

// Every class the kit writes, in the order of their numbers from 500.
std::span<const DwgClassDef> dwgClassDefs();

enum class DwgClass : uint16_t {
  kDictionaryWithDefault,
  kPlaceHolder,
  kLayout,
  kRasterVariables,
  kImageDef,
  kImageDefReactor,
  kImage,
};
DwgObjectType dwgClassType(DwgClass dwgClass);
