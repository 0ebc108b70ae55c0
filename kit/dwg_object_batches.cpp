#include "kit/dwg_object_batches.h"

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

#include "kit/db_database.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

namespace {

// Objects a task encodes; large enough to keep thread start-up out of the
// time, small enough to keep the bytes waiting in memory small.
constexpr size_t kBatchSize = 4096;
constexpr unsigned kMaxThreads = 8;
// Marks an object of a batch left for the calling thread.
constexpr uint32_t kEncodedLater = UINT32_MAX;

// The geometry entities, which make up nearly all of a large drawing and
// whose encoding only reads the object. The others (some compute and keep
// values on first use) are encoded by the calling thread.
bool encodesOnAnyThread(const OdDbObject& object) {
  const uint16_t type = object.dwgType().number;
  return type == DwgType::kLine.number || type == DwgType::kVertex2d.number ||
         type == DwgType::kPolyline2d.number || type == DwgType::kSeqEnd.number ||
         type == DwgType::kHatch.number;
}

struct EncodedBatch {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> sizes;
};

DwgEntityLinks linksOf(const OdDbDatabase& db, const DwgObjectToWrite& item) {
  return {db.objectAt(item.previous), db.objectAt(item.next)};
}

// Fills `batch`, whose buffers come back from a batch already written: their
// memory is reused instead of fresh pages for every batch.
EncodedBatch encodeBatch(const OdDbDatabase& db, std::span<const DwgObjectToWrite> items, EncodedBatch batch) {
  batch.bytes.clear();
  batch.sizes.clear();
  batch.sizes.reserve(items.size());
  DwgObjectWriter writer(db);
  for (const DwgObjectToWrite& item : items) {
    const OdDbObject& object = *db.objectAt(item.handle);
    if (!encodesOnAnyThread(object)) {
      batch.sizes.push_back(kEncodedLater);
      continue;
    }
    const std::vector<uint8_t>& encoded = writer.encode(object, linksOf(db, item));
    batch.bytes.insert(batch.bytes.end(), encoded.begin(), encoded.end());
    batch.sizes.push_back(static_cast<uint32_t>(encoded.size()));
  }
  return batch;
}

}  // namespace

void encodeObjectsInOrder(const OdDbDatabase& db, std::span<const DwgObjectToWrite> objects,
                          const DwgEncodedRun& put) {
  const size_t batchCount = (objects.size() + kBatchSize - 1) / kBatchSize;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  // Batches run ahead of the one being written, one per thread.
  const size_t ahead = batchCount > 1 ? threads : 0;
  auto batchAt = [&](size_t index) {
    const size_t first = index * kBatchSize;
    return objects.subspan(first, std::min(kBatchSize, objects.size() - first));
  };

  std::deque<std::future<EncodedBatch>> pending;
  std::vector<EncodedBatch> spare;
  size_t launched = 0;
  DwgObjectWriter writer(db);
  for (size_t index = 0; index < batchCount; ++index) {
    for (; launched < batchCount && launched <= index + ahead; ++launched) {
      const auto items = batchAt(launched);
      EncodedBatch buffers;
      if (!spare.empty()) {
        buffers = std::move(spare.back());
        spare.pop_back();
      }
      const auto policy = ahead == 0 ? std::launch::deferred : std::launch::async;
      pending.push_back(std::async(policy, encodeBatch, std::cref(db), items, std::move(buffers)));
    }
    EncodedBatch batch = pending.front().get();
    pending.pop_front();

    // Runs of objects encoded ahead go out whole; the others are encoded
    // here, in their place.
    const size_t first = index * kBatchSize;
    size_t runStart = 0;
    size_t runBytes = 0;
    size_t offset = 0;
    auto flushRun = [&](size_t end) {
      if (end > runStart)
        put(first + runStart, std::span(batch.bytes).subspan(runBytes, offset - runBytes),
            std::span(batch.sizes).subspan(runStart, end - runStart));
    };
    for (size_t i = 0; i < batch.sizes.size(); ++i) {
      if (batch.sizes[i] != kEncodedLater) {
        offset += batch.sizes[i];
        continue;
      }
      flushRun(i);
      const DwgObjectToWrite& item = objects[first + i];
      const std::vector<uint8_t>& encoded = writer.encode(*db.objectAt(item.handle), linksOf(db, item));
      const uint32_t size = static_cast<uint32_t>(encoded.size());
      put(first + i, encoded, std::span(&size, 1));
      runStart = i + 1;
      runBytes = offset;
    }
    flushRun(batch.sizes.size());
    spare.push_back(std::move(batch));
  }
}
