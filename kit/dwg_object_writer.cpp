/*
 * Builds one object's record in two bit streams. data_ takes the type, a placeholder for the bit
 * size, the handle and the common data, while handles_ collects the handle references. closeData
 * patches the size and then appends the handles. Each encode or size call starts over with begin,
 * so one writer can serve many objects in turn. finish frames the data with a modular-short length
 * and a CRC, while finishedSize only totals the same bytes.
 */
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
  // A null target writes handle 0, which stands for no object, as for the absent extension
  // dictionary.
  handles_.writeH(code, target ? target->handle() : 0);
}

void DwgObjectWriter::handle(uint8_t code, OdDbObjectId target) { handles_.writeH(code, target.handle()); }

void DwgObjectWriter::handleTo(uint8_t code, uint64_t targetHandle) { handles_.writeH(code, targetHandle); }

void DwgObjectWriter::softHandleTo(uint8_t code, uint64_t targetHandle) {
  // handle_ is passed so that the reference can be stored as an offset from the object being
  // written.
  handles_.writeSoftH(code, targetHandle, handle_);
}

const std::vector<uint8_t>& DwgObjectWriter::encode(const OdDbObject& object, const DwgEntityLinks& links) {
  write(object, links, true);
  return finish();
}

const std::vector<uint8_t>& DwgObjectWriter::encodeHeld(const OdDbObject& holder, uint32_t index) {
  writeHeld(holder, index);
  return finish();
}

uint64_t DwgObjectWriter::encodedSize(const OdDbObject& object, const DwgEntityLinks& links, bool withFields) {
  write(object, links, withFields);
  return finishedSize();
}

uint64_t DwgObjectWriter::encodedHeldSize(const OdDbObject& holder, uint32_t index) {
  writeHeld(holder, index);
  return finishedSize();
}

void DwgObjectWriter::write(const OdDbObject& object, const DwgEntityLinks& links, bool withFields) {
  const DwgObjectType type = object.dwgType();
  // begin clears both streams, so nothing from the previous object carries over.
  begin(type, object.handle());
  if (type.isEntity) {
    // The block and end-block entities of model and paper space belong to
    // their space like the entities between them.
    const auto& entity = static_cast<const OdDbEntity&>(object);
    // Entities owned by model or paper space are marked by mode instead of an owner reference; any
    // other owner gives mode 0.
    uint8_t mode = kOwnedEntity;
    if (entity.ownerId() == database_.getModelSpaceId())
      mode = kModelSpaceEntity;
    else if (entity.ownerId() == database_.getPaperSpaceId())
      mode = kPaperSpaceEntity;
    writeCommonEntityData(mode, entity.colorIndex(), entity.ownerId().handle(), &entity, links);
  } else {
    writeCommonObjectData(object);
  }
  // Without fields only the common data is written, which is what the size floor counts for most
  // objects.
  if (withFields) object.dwgOutFields(*this);
}

void DwgObjectWriter::writeHeld(const OdDbObject& holder, uint32_t index) {
  const DwgHeldEntity held = holder.heldEntity(index);
  // Held entity i gets handle holder + 1 + i: for holder 64, index 2 gets handle 67.
  begin(held.type, holder.handle() + 1 + index);
  // Held entities have no reactors; their owner is the holder and their links come from the
  // holder.
  writeCommonEntityData(kOwnedEntity, held.colorIndex, holder.handle(), nullptr, {held.previous, held.next});
  holder.dwgOutHeldFields(*this, index);
}

void DwgObjectWriter::begin(DwgObjectType type, uint64_t handle) {
  data_.clear();
  handles_.clear();
  handle_ = handle;
  data_.writeBS(type.number);
  // The position is remembered so closeData can overwrite the placeholder RL with the real bit
  // size.
  bitSizePosition_ = data_.bitSize();
  data_.writeRL(0);
  data_.writeH(0, handle);
  data_.writeBS(0);  // no extended data
}

uint32_t DwgObjectWriter::closeData() {
  // The size in bits runs from the type to the first handle reference.
  data_.patchRL(bitSizePosition_, static_cast<uint32_t>(data_.bitSize()));
  // Handles are appended only after patching, so the stored bit size excludes them.
  data_.append(handles_);
  data_.alignToByte();
  return static_cast<uint32_t>(data_.byteSize());
}

const std::vector<uint8_t>& DwgObjectWriter::finish() {
  encoded_.clear();
  appendModularShort(encoded_, closeData());
  encoded_.insert(encoded_.end(), data_.bytes().begin(), data_.bytes().end());
  // The CRC covers the length prefix and the data, starting from 0xC0C1, and is stored low byte
  // first.
  const uint16_t crc = dwgCrc16(0xC0C1, encoded_.data(), encoded_.size());
  encoded_.push_back(static_cast<uint8_t>(crc));
  encoded_.push_back(static_cast<uint8_t>(crc >> 8));
  return encoded_;
}

uint64_t DwgObjectWriter::finishedSize() {
  encoded_.clear();
  const uint32_t dataBytes = closeData();
  // The prefix is actually encoded so that its byte count, which varies with the size, is exact.
  appendModularShort(encoded_, dataBytes);
  return encoded_.size() + dataBytes + sizeof(uint16_t);  // and the checksum
}

void DwgObjectWriter::writeCommonObjectData(const OdDbObject& object) {
  const size_t reactors = object.numReactors();
  data_.writeBL(static_cast<uint32_t>(reactors));
  // The owner comes first, then one soft pointer for each reactor, matching the reactor count
  // written just before.
  handle(DwgRef::kSoftPointer, object.ownerId());
  for (size_t i = 0; i < reactors; ++i) handle(DwgRef::kSoftPointer, object.reactorAt(i));
  handle(DwgRef::kHardOwner, nullptr);  // no extension dictionary
}

void DwgObjectWriter::writeCommonEntityData(uint8_t mode, uint16_t colorIndex, uint64_t owner,
                                            const OdDbObject* reactors, const DwgEntityLinks& links) {
  const size_t reactorCount = reactors ? reactors->numReactors() : 0;
  data_.writeB(false);  // no preview
  data_.writeBB(mode);
  data_.writeBL(static_cast<uint32_t>(reactorCount));
  // For handle 10 with previous 9 and next 11, the flag is set and both links are left out; a
  // previous of 0 never counts as implied.
  const bool linksImplied = links.implied(handle_);
  data_.writeB(linksImplied);
  data_.writeCMC(colorIndex);
  data_.writeBD(1.0);   // linetype scale
  data_.writeBB(0);     // linetype by layer
  data_.writeBB(0);     // plot style by layer
  data_.writeBS(0);     // visible
  data_.writeRC(kLineweightByLayer);

  // Only owned entities name their owner; for space entities the mode already says where they
  // belong.
  if (mode == kOwnedEntity) softHandleTo(DwgRef::kSoftPointer, owner);
  for (size_t i = 0; i < reactorCount; ++i) handle(DwgRef::kSoftPointer, reactors->reactorAt(i));
  handle(DwgRef::kHardOwner, nullptr);  // no extension dictionary
  if (!linksImplied) {
    softHandleTo(DwgRef::kSoftPointer, links.previous);
    softHandleTo(DwgRef::kSoftPointer, links.next);
  }
  // Every entity is placed on layer zero.
  handle(DwgRef::kHardPointer, database_.getLayerZeroId());
}
