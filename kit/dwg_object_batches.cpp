#include "kit/dwg_object_batches.h"

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

#include "kit/db_database.h"
#include "kit/dwg_encoder_pool.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

namespace {

// Objects (held entities included) a task encodes at the least; large
// enough to keep the handing over of tasks out of the time, small enough to
// keep the bytes waiting in memory small.
constexpr size_t kBatchObjects = 4096;
constexpr unsigned kMaxThreads = 8;
// Marks an object of a batch left for the calling thread.
constexpr uint32_t kEncodedLater = UINT32_MAX;

struct EncodedBatch {
  std::vector<uint8_t> bytes;
  std::vector<DwgEncodedPiece> pieces;
};

void addPiece(EncodedBatch& batch, uint64_t handle, const std::vector<uint8_t>& encoded) {
  batch.bytes.insert(batch.bytes.end(), encoded.begin(), encoded.end());
  batch.pieces.push_back({static_cast<uint32_t>(handle), static_cast<uint32_t>(encoded.size())});
}

// An object and the entities it holds.
void encodeWhole(DwgObjectWriter& writer, const DwgObjectToWrite& item, EncodedBatch& batch) {
  const OdDbObject& object = *item.object;
  addPiece(batch, object.handle(), writer.encode(object, {item.previous, item.next}));
  for (uint32_t i = 0; i < object.numHeldEntities(); ++i)
    addPiece(batch, object.handle() + 1 + i, writer.encodeHeld(object, i));
}

// Fills `batch`, whose buffers come back from a batch already written: their
// memory is reused instead of fresh pages for every batch.
EncodedBatch encodeBatch(const OdDbDatabase& db, std::span<const DwgObjectToWrite> items, EncodedBatch batch) {
  batch.bytes.clear();
  batch.pieces.clear();
  DwgObjectWriter writer(db);
  for (const DwgObjectToWrite& item : items) {
    if (encodesOnAnyThread(*item.object))
      encodeWhole(writer, item, batch);
    else
      batch.pieces.push_back({static_cast<uint32_t>(item.object->handle()), kEncodedLater});
  }
  return batch;
}

// Where each batch starts: after at least kBatchObjects objects.
std::vector<size_t> batchStarts(std::span<const DwgObjectToWrite> objects) {
  std::vector<size_t> starts{0};
  size_t count = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    count += 1 + objects[i].object->numHeldEntities();
    if (count >= kBatchObjects && i + 1 < objects.size()) {
      starts.push_back(i + 1);
      count = 0;
    }
  }
  starts.push_back(objects.size());
  return starts;
}

}  // namespace

bool encodesOnAnyThread(const OdDbObject& object) {
  const uint16_t type = object.dwgType().number;
  return type == DwgType::kLine.number || type == DwgType::kPolyline2d.number || type == DwgType::kHatch.number;
}

void encodeObjectsInOrder(const OdDbDatabase& db, std::span<const DwgObjectToWrite> objects,
                          const DwgEncodedRun& put) {
  const std::vector<size_t> starts = batchStarts(objects);
  const size_t batchCount = starts.size() - 1;
  auto batchAt = [&](size_t index) { return objects.subspan(starts[index], starts[index + 1] - starts[index]); };

  std::deque<std::future<EncodedBatch>> pending;
  std::vector<EncodedBatch> spare;
  // Declared after what its tasks fill, so that on every way out its
  // threads are joined first. One batch is encoded here alone.
  DwgEncoderPool pool(batchCount > 1 ? std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads) : 0);
  // Batches run ahead of the one being written, one per thread.
  const size_t ahead = pool.threadCount();
  size_t launched = 0;
  DwgObjectWriter writer(db);
  EncodedBatch here;
  for (size_t index = 0; index < batchCount; ++index) {
    for (; launched < batchCount && launched <= index + ahead; ++launched) {
      const auto items = batchAt(launched);
      EncodedBatch buffers;
      if (!spare.empty()) {
        buffers = std::move(spare.back());
        spare.pop_back();
      }
      auto task = [&db, items, buffers = std::move(buffers)]() mutable {
        return encodeBatch(db, items, std::move(buffers));
      };
      pending.push_back(pool.submit(std::move(task)));
    }
    EncodedBatch batch = pending.front().get();
    pending.pop_front();

    // Runs of objects encoded ahead go out whole; the others are encoded
    // here, in their place.
    const auto items = batchAt(index);
    size_t runStart = 0;
    size_t runBytes = 0;
    size_t offset = 0;
    size_t item = 0;
    auto flushRun = [&](size_t end) {
      if (end > runStart)
        put(std::span(batch.bytes).subspan(runBytes, offset - runBytes),
            std::span(batch.pieces).subspan(runStart, end - runStart));
    };
    for (size_t i = 0; i < batch.pieces.size(); ++i) {
      const DwgEncodedPiece& piece = batch.pieces[i];
      if (piece.size != kEncodedLater) {
        offset += piece.size;
        continue;
      }
      flushRun(i);
      while (items[item].object->handle() != piece.handle) ++item;
      here.bytes.clear();
      here.pieces.clear();
      encodeWhole(writer, items[item], here);
      put(here.bytes, here.pieces);
      runStart = i + 1;
      runBytes = offset;
    }
    flushRun(batch.pieces.size());
    spare.push_back(std::move(batch));
  }
}
