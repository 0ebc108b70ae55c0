// Encodes one object of the objects section: its size, type, handle and
// common data, the fields its class writes, its handle references and its
// checksum. Classes write their own fields through data() and handle().
#pragma once

#include <vector>

#include "kit/db_object.h"
#include "kit/dwg_bit_stream.h"

class OdDbDatabase;

// Handle reference codes: how the referring object relates to the target.
namespace DwgRef {
constexpr uint8_t kSoftOwner = 2;
constexpr uint8_t kHardOwner = 3;
constexpr uint8_t kSoftPointer = 4;
constexpr uint8_t kHardPointer = 5;
}  // namespace DwgRef

// The entities written before and after an entity in its owner's list.
struct DwgEntityLinks {
  const OdDbObject* previous = nullptr;
  const OdDbObject* next = nullptr;
};

class DwgObjectWriter {
 public:
  explicit DwgObjectWriter(const OdDbDatabase& database) : database_(database) {}

  // The bytes of the object as the objects section holds them.
  const std::vector<uint8_t>& encode(const OdDbObject& object, const DwgEntityLinks& links = {});

  const OdDbDatabase& database() const { return database_; }
  DwgBitStream& data() { return data_; }
  void handle(uint8_t code, const OdDbObject* target);
  void handle(uint8_t code, OdDbObjectId target);

 private:
  void writeCommonObjectData(const OdDbObject& object);
  void writeCommonEntityData(const OdDbEntity& entity, const DwgEntityLinks& links);

  const OdDbDatabase& database_;
  DwgBitStream data_;
  DwgBitStream handles_;
  std::vector<uint8_t> encoded_;
};
