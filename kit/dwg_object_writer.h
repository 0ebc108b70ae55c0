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

// The handles of the entities written before and after an entity in its
// owner's list, 0 for none.
struct DwgEntityLinks {
  uint64_t previous = 0;
  uint64_t next = 0;

  // Whether the entity `handle` can leave its links out: a reader takes the
  // handles next to its own when they are.
  bool implied(uint64_t handle) const { return previous != 0 && previous + 1 == handle && next == handle + 1; }
};

class DwgObjectWriter {
 public:
  explicit DwgObjectWriter(const OdDbDatabase& database) : database_(database) {}
  // A writer that only counts: for the sizes below.
  DwgObjectWriter(const OdDbDatabase& database, DwgBitStream::CountOnly countOnly)
      : database_(database), data_(countOnly), handles_(countOnly) {}

  // The bytes of the object as the objects section holds them.
  const std::vector<uint8_t>& encode(const OdDbObject& object, const DwgEntityLinks& links = {});
  // The bytes of entity `index` that `holder` keeps in its own storage.
  const std::vector<uint8_t>& encodeHeld(const OdDbObject& holder, uint32_t index);

  // How many bytes encode and encodeHeld give, counted by a counting
  // writer as it goes through the same writes; without `withFields` the
  // fields of the object's own class are left out.
  uint64_t encodedSize(const OdDbObject& object, const DwgEntityLinks& links, bool withFields);
  uint64_t encodedHeldSize(const OdDbObject& holder, uint32_t index);

  const OdDbDatabase& database() const { return database_; }
  DwgBitStream& data() { return data_; }
  void handle(uint8_t code, const OdDbObject* target);
  void handle(uint8_t code, OdDbObjectId target);
  void handleTo(uint8_t code, uint64_t targetHandle);
  // A soft pointer or soft owner, as a distance from the object written
  // where that is shorter.
  void softHandleTo(uint8_t code, uint64_t targetHandle);

 private:
  void write(const OdDbObject& object, const DwgEntityLinks& links, bool withFields);
  void writeHeld(const OdDbObject& holder, uint32_t index);
  void begin(DwgObjectType type, uint64_t handle);
  // Ends the data with the handles; its size in bytes.
  uint32_t closeData();
  const std::vector<uint8_t>& finish();
  uint64_t finishedSize();
  void writeCommonObjectData(const OdDbObject& object);
  // An entity's data before its own fields; `reactors` is null for none.
  void writeCommonEntityData(uint8_t mode, uint16_t colorIndex, uint64_t owner, const OdDbObject* reactors,
                             const DwgEntityLinks& links);

  const OdDbDatabase& database_;
  DwgBitStream data_;
  DwgBitStream handles_;
  uint64_t handle_ = 0;  // of the object written
  uint64_t bitSizePosition_ = 0;
  std::vector<uint8_t> encoded_;
};
