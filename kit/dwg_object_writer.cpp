#include "kit/dwg_object_writer.h"

#include "kit/db_database.h"
#include "kit/dwg_object_type.h"

namespace {

// Lineweight index of "ByLayer".
constexpr uint8_t kLineweightByLayer = 29;
// Entity modes: owned by another object, paper space, model space.
constexpr uint8_t kOwnedEntity = 0;
constexpr uint8_t kPaperSpaceEntity = 1;
constexpr uint8_t kModelSpaceEntity = 2;

}  // namespace

void DwgObjectWriter::handle(uint8_t code, const OdDbObject* target) {
  handles_.writeH(code, target ? target->handle() : 0);
}

void DwgObjectWriter::handle(uint8_t code, OdDbObjectId target) { handles_.writeH(code, target.handle()); }

const std::vector<uint8_t>& DwgObjectWriter::encode(const OdDbObject& object, const DwgEntityLinks& links) {
  data_.clear();
  handles_.clear();
  const DwgObjectType type = object.dwgType();
  data_.writeBS(type.number);
  const uint64_t bitSizePosition = data_.bitSize();
  data_.writeRL(0);
  data_.writeH(0, object.handle());
  data_.writeBS(0);  // no extended data
  if (type.isEntity)
    writeCommonEntityData(static_cast<const OdDbEntity&>(object), links);
  else
    writeCommonObjectData(object);
  object.dwgOutFields(*this);
  // The size in bits runs from the type to the first handle reference.
  data_.patchRL(bitSizePosition, static_cast<uint32_t>(data_.bitSize()));
  data_.append(handles_);
  data_.alignToByte();

  encoded_.clear();
  appendModularShort(encoded_, static_cast<uint32_t>(data_.byteSize()));
  encoded_.insert(encoded_.end(), data_.bytes().begin(), data_.bytes().end());
  const uint16_t crc = dwgCrc16(0xC0C1, encoded_.data(), encoded_.size());
  encoded_.push_back(static_cast<uint8_t>(crc));
  encoded_.push_back(static_cast<uint8_t>(crc >> 8));
  return encoded_;
}

void DwgObjectWriter::writeCommonObjectData(const OdDbObject& object) {
  const size_t reactors = object.numReactors();
  data_.writeBL(static_cast<uint32_t>(reactors));
  handle(DwgRef::kSoftPointer, object.ownerId());
  for (size_t i = 0; i < reactors; ++i) handle(DwgRef::kSoftPointer, object.reactorAt(i));
  handle(DwgRef::kHardOwner, nullptr);  // no extension dictionary
}

void DwgObjectWriter::writeCommonEntityData(const OdDbEntity& entity, const DwgEntityLinks& links) {
  // The block and end-block entities of model and paper space belong to
  // their space like the entities between them.
  uint8_t mode = kOwnedEntity;
  if (entity.ownerId() == database_.getModelSpaceId())
    mode = kModelSpaceEntity;
  else if (entity.ownerId() == database_.getPaperSpaceId())
    mode = kPaperSpaceEntity;
  const size_t reactors = entity.numReactors();

  data_.writeB(false);  // no preview
  data_.writeBB(mode);
  data_.writeBL(static_cast<uint32_t>(reactors));
  data_.writeB(false);  // links to the previous and next entity follow
  data_.writeCMC(entity.colorIndex());
  data_.writeBD(1.0);   // linetype scale
  data_.writeBB(0);     // linetype by layer
  data_.writeBB(0);     // plot style by layer
  data_.writeBS(0);     // visible
  data_.writeRC(kLineweightByLayer);

  if (mode == kOwnedEntity) handle(DwgRef::kSoftPointer, entity.ownerId());
  for (size_t i = 0; i < reactors; ++i) handle(DwgRef::kSoftPointer, entity.reactorAt(i));
  handle(DwgRef::kHardOwner, nullptr);  // no extension dictionary
  handle(DwgRef::kSoftPointer, links.previous);
  handle(DwgRef::kSoftPointer, links.next);
  handle(DwgRef::kHardPointer, database_.getLayerZeroId());
}
