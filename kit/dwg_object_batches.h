// Encodes the objects of a drawing on several threads, in batches, and hands
// their bytes on in the order given: the same bytes as one thread would
// write one object after another.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class OdDbDatabase;

// One object to write, with the entities written before and after it in
// its owner's list; all three by handle, 0 for none.
struct DwgObjectToWrite {
  uint32_t handle;
  uint32_t previous;
  uint32_t next;
};

// Receives the bytes of objects[first], objects[first + 1], ... in one run;
// sizes[i] is the share of objects[first + i].
using DwgEncodedRun =
    std::function<void(size_t first, std::span<const uint8_t> bytes, std::span<const uint32_t> sizes)>;

void encodeObjectsInOrder(const OdDbDatabase& db, std::span<const DwgObjectToWrite> objects,
                          const DwgEncodedRun& put);
