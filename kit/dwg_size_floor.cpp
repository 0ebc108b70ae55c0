#include "kit/dwg_size_floor.h"

#include "kit/dwg_object_batches.h"
#include "kit/dwg_object_writer.h"
#include "kit/od_error.h"

namespace {

// An object map entry: a handle step and an offset step, a byte each at the
// least.
constexpr uint64_t kMapEntryBytes = 2;

}  // namespace

void throwDrawingTooLarge() { throw OdError(eFileWriteError, "Drawing too large for a DWG R2000 file"); }

uint64_t dwgBytesAtLeast(const OdDbObject& object, DwgObjectWriter& counter) {
  const uint64_t handle = object.handle();
  // An entity's links are left out where they are its neighbouring handles.
  // Of the objects other than the geometry only the common data counts:
  // some compute and keep values when they are first encoded.
  uint64_t bytes = counter.encodedSize(object, {handle - 1, handle + 1}, encodesOnAnyThread(object)) + kMapEntryBytes;
  for (uint32_t i = 0; i < object.numHeldEntities(); ++i) bytes += counter.encodedHeldSize(object, i) + kMapEntryBytes;
  return bytes;
}
