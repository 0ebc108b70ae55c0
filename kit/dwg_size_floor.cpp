#include "kit/dwg_size_floor.h"

#include "kit/db_database.h"
#include "kit/db_polyline2d.h"
#include "kit/dwg_bit_stream.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"
#include "kit/od_error.h"

namespace {

// The object's size before it (a modular short of two bytes at the least),
// its checksum, and its object map entry (a handle step and an offset step,
// a byte each at the least).
constexpr uint64_t kFramingBytes = 2 + 2 + 2;

uint64_t bytesOf(uint64_t bits) { return (bits + 7) / 8 + kFramingBytes; }

// Type, size in bits, handle and no extended data.
uint64_t startBits(uint16_t type, uint64_t handle) {
  return DwgBitStream::bitsOfBS(type) + 32 + DwgBitStream::bitsOfH(handle) + 2;
}

// The data every entity carries, with the handles of its extension
// dictionary and layer; its links and owner are counted apart.
uint64_t entityBits(uint16_t colorIndex, uint64_t layer) {
  const uint64_t data = 1 + 2 + 2 + 1 + DwgBitStream::bitsOfBS(colorIndex) + 2 + 2 + 2 + 2 + 8;
  return data + 8 + DwgBitStream::bitsOfH(layer);
}

uint64_t heldEntityBytes(const OdDb2dPolyline& polyline, uint32_t index, uint64_t layer) {
  const DwgHeldEntity held = polyline.heldEntity(index);
  const uint64_t handle = polyline.handle() + 1 + index;
  uint64_t bits = startBits(held.type.number, handle) + entityBits(held.colorIndex, layer) +
                  DwgEntityLinks{held.previous, held.next}.bits(handle) +
                  DwgBitStream::bitsOfSoftH(polyline.handle(), handle);
  if (index < polyline.vertices().size()) {
    const OdGePoint3d p = polyline.vertices()[index].position();
    // Flags, position, and two widths, bulge and tangent direction of 0.
    bits += 8 + DwgBitStream::bitsOfBD(p.x) + DwgBitStream::bitsOfBD(p.y) + DwgBitStream::bitsOfBD(p.z) + 4 * 2;
  }
  return bytesOf(bits);
}

}  // namespace

void throwDrawingTooLarge() { throw OdError(eFileWriteError, "Drawing too large for a DWG R2000 file"); }

uint64_t dwgBytesAtLeast(const OdDbObject& object, const OdDbDatabase& db) {
  const DwgObjectType type = object.dwgType();
  const uint64_t handle = object.handle();
  if (!type.isEntity) return bytesOf(startBits(type.number, handle));
  const auto& entity = static_cast<const OdDbEntity&>(object);
  const uint64_t layer = db.getLayerZeroId().handle();
  // Its links may be left out.
  uint64_t bytes = bytesOf(startBits(type.number, handle) + entityBits(entity.colorIndex(), layer));
  if (const auto* polyline = dynamic_cast<const OdDb2dPolyline*>(&object))
    for (uint32_t i = 0; i < polyline->numHeldEntities(); ++i) bytes += heldEntityBytes(*polyline, i, layer);
  return bytes;
}
