#include "kit/db_symbol_tables.h"

#include "kit/db_block_ends.h"
#include "kit/db_database.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

// Tables.

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name) const {
  for (OdDbSymbolTableRecord* record : records_)
    if (record->getName() == name) return record->objectId();
  return OdDbObjectId();
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
  if (!database()) throw OdError(eNotInDatabase);
  if (has(record->getName())) throw OdError(eDuplicateKey);
  database()->addObject(record, this);
  records_.push_back(record);
  return record->objectId();
}

void OdDbSymbolTable::dwgOutFields(DwgObjectWriter& out) const {
  uint32_t listed = 0;
  for (const OdDbSymbolTableRecord* record : records_)
    if (isListedRecord(record)) ++listed;
  out.data().writeBL(listed);
  for (const OdDbSymbolTableRecord* record : records_)
    if (isListedRecord(record)) out.handle(DwgRef::kSoftOwner, record);
  dwgOutTrailingHandles(out);
}

DwgObjectType OdDbLayerTable::dwgType() const { return DwgType::kLayerControl; }
DwgObjectType OdDbTextStyleTable::dwgType() const { return DwgType::kStyleControl; }
DwgObjectType OdDbViewTable::dwgType() const { return DwgType::kViewControl; }
DwgObjectType OdDbUCSTable::dwgType() const { return DwgType::kUcsControl; }
DwgObjectType OdDbViewportTable::dwgType() const { return DwgType::kViewportControl; }
DwgObjectType OdDbRegAppTable::dwgType() const { return DwgType::kAppIdControl; }
DwgObjectType OdDbViewportEntityTable::dwgType() const { return DwgType::kViewportEntityControl; }

OdDbObjectId OdDbBlockTable::getModelSpaceId() const { return database()->getModelSpaceId(); }
OdDbObjectId OdDbBlockTable::getPaperSpaceId() const { return database()->getPaperSpaceId(); }
DwgObjectType OdDbBlockTable::dwgType() const { return DwgType::kBlockControl; }

bool OdDbBlockTable::isListedRecord(const OdDbSymbolTableRecord* record) const {
  return record->objectId() != getModelSpaceId() && record->objectId() != getPaperSpaceId();
}

void OdDbBlockTable::dwgOutTrailingHandles(DwgObjectWriter& out) const {
  out.handle(DwgRef::kHardOwner, getModelSpaceId());
  out.handle(DwgRef::kHardOwner, getPaperSpaceId());
}

DwgObjectType OdDbLinetypeTable::dwgType() const { return DwgType::kLinetypeControl; }

bool OdDbLinetypeTable::isListedRecord(const OdDbSymbolTableRecord* record) const {
  return record->objectId() != database()->getLinetypeByBlockId() &&
         record->objectId() != database()->getLinetypeByLayerId();
}

void OdDbLinetypeTable::dwgOutTrailingHandles(DwgObjectWriter& out) const {
  out.handle(DwgRef::kHardOwner, database()->getLinetypeByBlockId());
  out.handle(DwgRef::kHardOwner, database()->getLinetypeByLayerId());
}

DwgObjectType OdDbDimStyleTable::dwgType() const { return DwgType::kDimStyleControl; }

void OdDbDimStyleTable::dwgOutTrailingHandles(DwgObjectWriter& out) const {
  // The count of further handles sits between the entry count and the
  // entries in the data, so it is written here as the data's last field.
  out.data().writeRC(0);
}

// Records.

void OdDbSymbolTableRecord::dwgOutRecordName(DwgObjectWriter& out) const {
  out.data().writeTV(name_);
  out.data().writeB(true);   // referenced
  out.data().writeBS(0);     // no external reference index
  out.data().writeB(false);  // not dependent on an external reference
  out.handle(DwgRef::kHardPointer, nullptr);
}

OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
  if (!entity) throw OdError(eNullObjectPointer);
  if (!database()) throw OdError(eNotInDatabase);
  database()->addObject(entity, this);
  entities_.push_back(entity);
  return entity->objectId();
}

std::vector<OdDbObjectId> OdDbBlockTableRecord::entityIds() const {
  std::vector<OdDbObjectId> ids;
  ids.reserve(entities_.size());
  for (OdDbEntity* entity : entities_) ids.push_back(entity->objectId());
  return ids;
}

DwgObjectType OdDbBlockTableRecord::dwgType() const { return DwgType::kBlockHeader; }

void OdDbBlockTableRecord::dwgOutFields(DwgObjectWriter& out) const {
  dwgOutRecordName(out);
  DwgBitStream& data = out.data();
  data.writeB(false);  // not anonymous
  data.writeB(false);  // no attribute definitions
  data.writeB(false);  // not an external reference
  data.writeB(false);  // not an overlay
  data.writeB(false);  // no external reference loaded
  data.write3BD(OdGePoint3d{});
  data.writeTV("");    // external reference path
  data.writeRC(0);     // no inserts refer to the block
  data.writeTV("");    // description
  data.writeBL(0);     // no preview
  out.handle(DwgRef::kHardOwner, blockBegin_);
  out.handle(DwgRef::kSoftPointer, entities_.empty() ? nullptr : entities_.front());
  out.handle(DwgRef::kSoftPointer, entities_.empty() ? nullptr : entities_.back());
  out.handle(DwgRef::kHardOwner, blockEnd_);
  out.handle(DwgRef::kHardPointer, layoutId_);
}

DwgObjectType OdDbLayerTableRecord::dwgType() const { return DwgType::kLayer; }

void OdDbLayerTableRecord::dwgOutFields(DwgObjectWriter& out) const {
  constexpr uint16_t kPlotted = 16;
  constexpr uint16_t kDefaultLineweight = 31 << 5;
  dwgOutRecordName(out);
  out.data().writeBS(kPlotted | kDefaultLineweight);
  out.data().writeCMC(colorIndex_);
  out.handle(DwgRef::kHardPointer, plotStyleNameId_);
  out.handle(DwgRef::kHardPointer, linetypeId_);
}

DwgObjectType OdDbLinetypeTableRecord::dwgType() const { return DwgType::kLinetype; }

void OdDbLinetypeTableRecord::dwgOutFields(DwgObjectWriter& out) const {
  dwgOutRecordName(out);
  DwgBitStream& data = out.data();
  data.writeTV(comments_);
  data.writeBD(0.0);  // pattern length
  data.writeRC('A');  // alignment
  data.writeRC(0);    // no dashes
  const uint8_t noShapeTexts[256] = {};
  for (uint8_t byte : noShapeTexts) data.writeRC(byte);
}

DwgObjectType OdDbTextStyleTableRecord::dwgType() const { return DwgType::kStyle; }

void OdDbTextStyleTableRecord::dwgOutFields(DwgObjectWriter& out) const {
  dwgOutRecordName(out);
  DwgBitStream& data = out.data();
  data.writeB(false);  // not a shape file
  data.writeB(false);  // not vertical
  data.writeBD(0.0);   // no fixed height
  data.writeBD(1.0);   // width factor
  data.writeBD(0.0);   // oblique angle
  data.writeRC(0);     // generation flags
  data.writeBD(0.2);   // last height used
  data.writeTV(fileName_);
  data.writeTV("");    // big font file
}

DwgObjectType OdDbDimStyleTableRecord::dwgType() const { return DwgType::kDimStyle; }

// The values of the imperial Standard dimension style.
void OdDbDimStyleTableRecord::dwgOutFields(DwgObjectWriter& out) const {
  dwgOutRecordName(out);
  DwgBitStream& data = out.data();
  data.writeTV("");  // DIMPOST
  data.writeTV("");  // DIMAPOST
  for (double value : {1.0, 0.18, 0.0625, 0.38, 0.18, 0.0, 0.0, 0.0, 0.0})
    data.writeBD(value);  // DIMSCALE, DIMASZ, DIMEXO, DIMDLI, DIMEXE, DIMRND, DIMDLE, DIMTP, DIMTM
  for (bool value : {false, false, true, true, false, false})
    data.writeB(value);  // DIMTOL, DIMLIM, DIMTIH, DIMTOH, DIMSE1, DIMSE2
  for (uint16_t value : {0, 0, 0}) data.writeBS(value);  // DIMTAD, DIMZIN, DIMAZIN
  for (double value : {0.18, 0.09, 0.0, 25.4, 1.0, 0.0, 1.0, 0.09, 0.0})
    data.writeBD(value);  // DIMTXT, DIMCEN, DIMTSZ, DIMALTF, DIMLFAC, DIMTVP, DIMTFAC, DIMGAP, DIMALTRND
  data.writeB(false);     // DIMALT
  data.writeBS(2);        // DIMALTD
  for (int i = 0; i < 4; ++i) data.writeB(false);  // DIMTOFL, DIMSAH, DIMTIX, DIMSOXD
  for (int i = 0; i < 3; ++i) data.writeCMC(0);    // DIMCLRD, DIMCLRE, DIMCLRT by block
  for (uint16_t value : {0, 4, 4, 2, 2, 0, 0, 2, int{'.'}, 0, 0})
    data.writeBS(value);  // DIMADEC, DIMDEC, DIMTDEC, DIMALTU, DIMALTTD, DIMAUNIT, DIMFRAC, DIMLUNIT,
                          // DIMDSEP, DIMTMOVE, DIMJUST
  data.writeB(false);     // DIMSD1
  data.writeB(false);     // DIMSD2
  for (uint16_t value : {1, 0, 0, 0}) data.writeBS(value);  // DIMTOLJ, DIMTZIN, DIMALTZ, DIMALTTZ
  data.writeB(false);     // DIMUPT
  data.writeBS(3);        // DIMATFIT
  data.writeBS(static_cast<uint16_t>(-2));  // DIMLWD by block
  data.writeBS(static_cast<uint16_t>(-2));  // DIMLWE by block
  data.writeB(false);
  out.handle(DwgRef::kHardPointer, textStyleId_);
  for (int i = 0; i < 4; ++i) out.handle(DwgRef::kHardPointer, nullptr);  // DIMLDRBLK, DIMBLK, DIMBLK1, DIMBLK2
}

DwgObjectType OdDbRegAppTableRecord::dwgType() const { return DwgType::kAppId; }

void OdDbRegAppTableRecord::dwgOutFields(DwgObjectWriter& out) const {
  dwgOutRecordName(out);
  out.data().writeRC(0);  // not used by extended data yet
}

DwgObjectType OdDbViewportTableRecord::dwgType() const { return DwgType::kViewport; }

void OdDbViewportTableRecord::dwgOutFields(DwgObjectWriter& out) const {
  dwgOutRecordName(out);
  DwgBitStream& data = out.data();
  data.writeBD(height_);
  data.writeBD(width_);
  data.write2RD(center_);
  data.write3BD(OdGePoint3d{});         // target
  data.write3BD(OdGeVector3d{0, 0, 1});  // view direction
  data.writeBD(0.0);                     // twist
  data.writeBD(50.0);                    // lens length
  data.writeBD(0.0);                     // front clip
  data.writeBD(0.0);                     // back clip
  data.writeBits(0, 4);                  // view mode
  data.writeRC(0);                       // render mode
  data.write2RD({0, 0});                 // lower left
  data.write2RD({1, 1});                 // upper right
  data.writeB(false);                    // UCSFOLLOW
  data.writeBS(1000);                    // circle zoom
  data.writeB(true);                     // fast zoom
  data.writeBB(3);                       // UCS icon on, at origin
  data.writeB(false);                    // grid off
  data.write2RD({0.5, 0.5});             // grid spacing
  data.writeB(false);                    // snap off
  data.writeB(false);                    // standard snap style
  data.writeBS(0);                       // isometric plane
  data.writeBD(0.0);                     // snap angle
  data.write2RD({0, 0});                 // snap base
  data.write2RD({0.5, 0.5});             // snap spacing
  data.writeB(false);                    // UCS not at origin
  data.writeB(true);                     // UCS per viewport
  data.write3BD(OdGePoint3d{});          // UCS origin
  data.write3BD(OdGeVector3d{1, 0, 0});  // UCS x axis
  data.write3BD(OdGeVector3d{0, 1, 0});  // UCS y axis
  data.writeBD(0.0);                     // UCS elevation
  data.writeBS(0);                       // not an orthographic UCS
  out.handle(DwgRef::kHardPointer, nullptr);  // named UCS
  out.handle(DwgRef::kHardPointer, nullptr);  // base UCS
}
