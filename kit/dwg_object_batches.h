// Encodes the objects of a drawing on several threads, in batches, and hands
// their bytes on in the order given: the same bytes as one thread would
// write one object after another.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class OdDbDatabase;
class OdDbObject;

// One object to write, with the entities written before and after it in
// its owner's list by handle, 0 for none. The entities the object holds are
// written right after it.
struct DwgObjectToWrite {
  const OdDbObject* object;
  uint32_t previous;
  uint32_t next;
};

// One object's share of a run of bytes.
struct DwgEncodedPiece {
  uint32_t handle;
  uint32_t size;
};

// The geometry entities, which make up nearly all of a large drawing and
// whose encoding only reads the object. The others (some compute and keep
// values on first use) are encoded by the calling thread.
bool encodesOnAnyThread(const OdDbObject& object);

// Receives the bytes of the next objects in the order given, in one run.
using DwgEncodedRun = std::function<void(std::span<const uint8_t> bytes, std::span<const DwgEncodedPiece> pieces)>;

void encodeObjectsInOrder(const OdDbDatabase& db, std::span<const DwgObjectToWrite> objects,
                          const DwgEncodedRun& put);
