/*
 * Keeps the objects of one drawing in handle order, hands out handles, bounds the file size as
 * objects arrive, and writes the DWG file. addObject attaches an object at the next handle and
 * adds a lower bound of its DWG size, counted by a count-only writer. It then adds the objects the
 * new object owns. objectAt finds an object by binary search, since handles rise in insertion
 * order. The constructor creates the standard tables, dictionaries, records and both spaces before
 * any other object is added.
 */
#include "kit/db_database.h"

#include <algorithm>

#include "kit/db_block_ends.h"
#include "kit/db_dictionary.h"
#include "kit/db_standard_objects.h"
#include "kit/db_symbol_tables.h"
#include "kit/dwg_file_writer.h"
#include "kit/dwg_object_writer.h"
#include "kit/dwg_size_floor.h"
#include "kit/dwg_object_type.h"
#include "kit/stream_buf.h"

OdDbDatabase::OdDbDatabase(OdDbHostAppServices* services, OdDb::MeasurementValue measurement)
    : appServices_(services),
      measurement_(measurement),
      created_(std::time(nullptr)),
      sizeCounter_(std::make_unique<DwgObjectWriter>(*this, DwgBitStream::CountOnly{})) {
  createStandardContents();
}

OdDbDatabase::~OdDbDatabase() {
  // Balances the one reference per object that addObject takes.
  for (OdDbObject* object : objects_) object->release();
}

OdDbObjectId OdDbDatabase::addObject(OdDbObject* object, OdDbObject* owner) {
  if (!object) throw OdError(eNullObjectPointer);
  if (object->isDatabaseResident()) throw OdError(eInvalidInput, "Object is already in a database");
  // Attached before measuring and detached again if the limit is passed, so a refused object
  // changes neither the total, the handle seed nor the list.
  object->attachTo(this, static_cast<uint32_t>(handseed_), owner);
  const uint64_t fileBytes = fileBytesAtLeast_ + dwgBytesAtLeast(*object, *sizeCounter_);
  if (fileBytes > kDwgFileSizeLimit) {
    object->attachTo(nullptr, 0, nullptr);
    throwDrawingTooLarge();
  }
  fileBytesAtLeast_ = fileBytes;
  object->addRef();
  objects_.push_back(object);
  // Each object uses one handle plus one per entity it holds, so an object at handle 10 holding 2
  // entities moves the seed to 13.
  handseed_ += 1 + object->numHeldEntities();
  // Owned objects follow their owner and take later handles. Those already resident are skipped,
  // so nothing is added twice.
  for (size_t i = 0; i < object->numOwnedObjects(); ++i) {
    OdDbObject* owned = object->ownedObject(i);
    if (!owned->isDatabaseResident()) addObject(owned, object);
  }
  return object->objectId();
}

OdDbObject* OdDbDatabase::objectAt(uint64_t handle) const {
  // Needs objects_ in rising handle order, which holds because the seed only grows as objects are
  // appended.
  const auto found = std::lower_bound(objects_.begin(), objects_.end(), handle,
                                      [](const OdDbObject* object, uint64_t h) { return object->handle() < h; });
  return found != objects_.end() && (*found)->handle() == handle ? *found : nullptr;
}

void OdDbDatabase::writeFile(OdStreamBuf* stream, OdDb::SaveType type, OdDb::DwgVersion version, bool, int) {
  // Only a DWG of version AC15 is written; any other stream, type or version throws before
  // anything is written.
  if (!stream) throw OdError(eInvalidInput);
  if (type != OdDb::kDwg) throw OdError(eNotImplementedYet, "Only DWG files are written");
  if (version != OdDb::vAC15) throw OdError(eInvalidDrawingVersion);
  writeDwgFile(*this, *stream);
}

DwgObjectType OdDbDatabase::dwgType() const { return {0, false}; }

void OdDbDatabase::dwgOutFields(DwgObjectWriter&) const {}

namespace {

template <class T>
OdSmartPtr<T> addTable(OdDbDatabase& db, OdDbObjectId& id) {
  OdSmartPtr<T> table = T::createObject();
  id = db.addObject(table.get(), nullptr);
  return table;
}

template <class T>
OdSmartPtr<T> addRecord(OdDbSymbolTable& table, const char* name, OdDbObjectId& id) {
  OdSmartPtr<T> record = T::createObject();
  record->setName(name);
  id = table.add(record.get());
  return record;
}

}  // namespace

// The tables with their standard records, the named-object dictionary with
// its standard entries, and the two block records with their layouts: what
// every drawing carries. Handles follow in this order.
void OdDbDatabase::createStandardContents() {
  // The ten tables are added first and in this order, so their handles come first.
  auto blocks = addTable<OdDbBlockTable>(*this, ids_.blockTable);
  auto layers = addTable<OdDbLayerTable>(*this, ids_.layerTable);
  auto styles = addTable<OdDbTextStyleTable>(*this, ids_.textStyleTable);
  auto linetypes = addTable<OdDbLinetypeTable>(*this, ids_.linetypeTable);
  addTable<OdDbViewTable>(*this, ids_.viewTable);
  addTable<OdDbUCSTable>(*this, ids_.ucsTable);
  auto viewports = addTable<OdDbViewportTable>(*this, ids_.viewportTable);
  auto apps = addTable<OdDbRegAppTable>(*this, ids_.regAppTable);
  auto dimStyles = addTable<OdDbDimStyleTable>(*this, ids_.dimStyleTable);
  addTable<OdDbViewportEntityTable>(*this, ids_.viewportEntityTable);

  OdDbDictionaryPtr named = OdDbDictionary::createObject();
  ids_.namedObjects = addObject(named.get(), nullptr);
  // setAt adds each entry and returns its id.
  ids_.groupDictionary = named->setAt("ACAD_GROUP", OdDbDictionary::createObject().get());
  OdDbDictionaryPtr mlineStyles = OdDbDictionary::createObject();
  ids_.mlineStyleDictionary = named->setAt("ACAD_MLINESTYLE", mlineStyles.get());
  OdDbDictionaryPtr layouts = OdDbDictionary::createObject();
  ids_.layoutDictionary = named->setAt("ACAD_LAYOUT", layouts.get());
  ids_.plotSettingsDictionary = named->setAt("ACAD_PLOTSETTINGS", OdDbDictionary::createObject().get());
  OdSmartPtr<OdDbDictionaryWithDefault> plotStyles = OdDbDictionaryWithDefault::createObject();
  ids_.plotStyleNameDictionary = named->setAt("ACAD_PLOTSTYLENAME", plotStyles.get());

  addRecord<OdDbLinetypeTableRecord>(*linetypes, "ByBlock", ids_.linetypeByBlock);
  addRecord<OdDbLinetypeTableRecord>(*linetypes, "ByLayer", ids_.linetypeByLayer);
  addRecord<OdDbLinetypeTableRecord>(*linetypes, "Continuous", ids_.linetypeContinuous)
      ->setComments("Solid line");
  addRecord<OdDbTextStyleTableRecord>(*styles, "Standard", ids_.textStyleStandard);
  addRecord<OdDbDimStyleTableRecord>(*dimStyles, "Standard", ids_.dimStyleStandard)
      ->setDimtxsty(ids_.textStyleStandard);
  addRecord<OdDbRegAppTableRecord>(*apps, "ACAD", ids_.regAppAcad);
  addRecord<OdDbViewportTableRecord>(*viewports, "*Active", ids_.activeViewport);

  OdSmartPtr<OdDbMlineStyle> standardStyle = OdDbMlineStyle::createObject();
  standardStyle->setName("STANDARD");  // its own name in capitals, its entry's not, as AutoCAD has them
  ids_.mlineStyleStandard = mlineStyles->setAt("Standard", standardStyle.get());
  ids_.plotStyleNormal = plotStyles->setAt("Normal", OdDbPlaceHolder::createObject().get());
  // Normal becomes the default plot style, which layer 0 uses below.
  plotStyles->setDefaultId(ids_.plotStyleNormal);

  auto layerZero = addRecord<OdDbLayerTableRecord>(*layers, "0", ids_.layerZero);
  // Layer 0 draws with Continuous, added above.
  layerZero->setLinetypeObjectId(ids_.linetypeContinuous);
  layerZero->setPlotStyleNameId(ids_.plotStyleNormal);

  const struct {
    const char* block;
    const char* layout;
    int tabOrder;
    OdDbObjectId* blockId;
    OdDbObjectId* layoutId;
  } spaces[] = {{"*Model_Space", "Model", 0, &ids_.modelSpace, &ids_.modelLayout},
                {"*Paper_Space", "Layout1", 1, &ids_.paperSpace, &ids_.paperLayout}};
  // Each space gets a block record with its BLOCK and ENDBLK entities and a layout in ACAD_LAYOUT.
  // The record and the layout then refer to each other.
  for (const auto& space : spaces) {
    auto record = addRecord<OdDbBlockTableRecord>(*blocks, space.block, *space.blockId);
    OdSmartPtr<OdDbBlockBegin> begin = OdDbBlockBegin::createObject();
    OdSmartPtr<OdDbBlockEnd> end = OdDbBlockEnd::createObject();
    // BLOCK is added before ENDBLK, so it has the lower handle; both are owned by the record.
    addObject(begin.get(), record.get());
    addObject(end.get(), record.get());
    record->setBlockEnds(begin.get(), end.get());
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::createObject();
    layout->setLayoutName(space.layout);
    layout->setTabOrder(space.tabOrder);
    layout->setBlockTableRecordId(*space.blockId);
    *space.layoutId = layouts->setAt(space.layout, layout.get());
    record->setLayoutId(*space.layoutId);
  }
}
