/*
 * Entities gather in pending_ as their successors are appended; once enough objects wait, handOver
 * gives a numbered batch to the pool, encode turns it into bytes, and spoolInOrder writes batches
 * to the spool strictly by sequence number, whichever thread finishes first. Spooled batches stay
 * in spent_ so their buffers are reused.
 */
#include "kit/dwg_entity_streamer.h"

#include "kit/db_database.h"
#include "kit/dwg_entity_spool.h"
#include "kit/dwg_object_writer.h"

namespace {

// Sizes of pieces, seven bits a byte, low bits first.
void appendSize(std::vector<uint8_t>& out, uint32_t size) {
  // Example: 300 gives 0xAC then 0x02, the low seven bits first, with the high bit marking that
  // more follow.
  while (size >= 0x80) {
    out.push_back(static_cast<uint8_t>(size | 0x80));
    size >>= 7;
  }
  out.push_back(static_cast<uint8_t>(size));
}

}  // namespace

bool DwgSpoolReader::holds(size_t index, const OdDbEntity& entity) const {
  return index < entityCount_ && encodesOnAnyThread(entity);
}

uint32_t DwgSpoolReader::nextSize() {
  uint32_t size = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t byte = sizes_[sizeAt_++];
    size |= static_cast<uint32_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return size;
  }
}

DwgEntityStreamer::DwgEntityStreamer(const OdDbDatabase& db) : db_(db) {}

DwgEntityStreamer::~DwgEntityStreamer() {
  dropping_ = true;
  waitForEncoders();
  pool_.stop();
}

void DwgEntityStreamer::entityAppended(std::span<OdDbEntity* const> modelSpace) {
  // The last entity is left out: the handle of its successor, which its item records, is not yet
  // known.
  const size_t finalEnd = modelSpace.size() - 1;
  if (spoolUnusable_) {
    handedThrough_ = finalEnd;
    return;
  }
  for (size_t i = handedThrough_; i < finalEnd; ++i) {
    OdDbEntity* entity = modelSpace[i];
    if (!encodesOnAnyThread(*entity)) continue;
    entity->markHandedToEncoders();
    const uint64_t previous = i > 0 ? modelSpace[i - 1]->handle() : 0;
    pending_.push_back({entity, static_cast<uint32_t>(previous), static_cast<uint32_t>(modelSpace[i + 1]->handle())});
    // Counted by objects, not entities: an entity holding others gives a piece for each held one
    // too.
    pendingObjects_ += 1 + entity->numHeldEntities();
  }
  handedThrough_ = finalEnd;
  if (pendingObjects_ >= kDwgBatchObjects) handOver(finalEnd);
}

void DwgEntityStreamer::handOver(size_t modelSpaceEnd) {
  if (!spool_) spool_ = DwgEntitySpool::create();
  // Without a spool the pending items are discarded and spooling stops for good.
  if (!spool_) spoolUnusable_ = true;
  Batch batch;
  batch.items.swap(pending_);
  pendingObjects_ = 0;
  if (spoolUnusable_) return;
  {
    // A few batches wait at the most: the bytes go to the spool, not to
    // memory.
    std::unique_lock lock(mutex_);
    // Blocks while twice as many batches as threads are handed over but not yet spooled.
    spooledBatch_.wait(lock, [&] { return batchesHanded_ - batchesSpooled_ < 2 * pool_.threadCount(); });
    if (spoolFailed_) {
      spoolUnusable_ = true;
      return;
    }
    batch.sequence = batchesHanded_++;
    // A spent batch lends its byte buffer to this one and its cleared item vector to pending_.
    if (!spent_.empty()) {
      batch.encoded = std::move(spent_.back().encoded);
      pending_ = std::move(spent_.back().items);
      spent_.pop_back();
    }
  }
  spooledThrough_ = modelSpaceEnd;
  pool_.post([this, batch = std::move(batch)]() mutable { encode(std::move(batch)); });
}

void DwgEntityStreamer::encode(Batch batch) {
  if (!dropping_) {
    try {
      DwgObjectWriter writer(db_);
      batch.encoded.bytes.clear();
      batch.encoded.pieces.clear();
      for (const DwgObjectToWrite& item : batch.items) encodeWhole(writer, item, batch.encoded);
      batch.encodedOk = true;
    } catch (...) {
      // Left for the writer, like everything after it.
    }
  }
  spoolInOrder(std::move(batch));
}

void DwgEntityStreamer::spoolInOrder(Batch batch) {
  std::unique_lock lock(mutex_);
  const uint64_t sequence = batch.sequence;
  waitingForTurn_.emplace(sequence, std::move(batch));
  // Only one thread writes at a time; a batch arriving out of turn waits in the map until the
  // spooling thread reaches its sequence.
  if (spooling_) return;  // the thread spooling takes it in its turn
  spooling_ = true;
  std::vector<uint8_t> sizes;
  for (auto next = waitingForTurn_.find(batchesSpooled_); next != waitingForTurn_.end();
       next = waitingForTurn_.find(batchesSpooled_)) {
    Batch ready = std::move(next->second);
    waitingForTurn_.erase(next);
    // Once one batch fails, every later one is still counted but not written, so sizes_ matches
    // only the bytes in the spool.
    bool spooled = !spoolFailed_ && ready.encodedOk;
    lock.unlock();
    sizes.clear();
    if (spooled) {
      for (const DwgEncodedPiece& piece : ready.encoded.pieces) appendSize(sizes, piece.size);
      spooled = spool_->append(ready.encoded.bytes.data(), ready.encoded.bytes.size());
    }
    ready.items.clear();
    lock.lock();
    spent_.push_back(std::move(ready));
    if (spooled)
      sizes_.insert(sizes_.end(), sizes.begin(), sizes.end());
    else
      spoolFailed_ = true;
    ++batchesSpooled_;
    spooledBatch_.notify_all();
  }
  spooling_ = false;
}

void DwgEntityStreamer::waitForEncoders() {
  std::unique_lock lock(mutex_);
  spooledBatch_.wait(lock, [&] { return batchesSpooled_ == batchesHanded_; });
}

std::optional<DwgSpoolReader> DwgEntityStreamer::spooled() {
  waitForEncoders();
  std::lock_guard lock(mutex_);
  if (!spool_ || spoolFailed_) return std::nullopt;
  // The reader covers entities before spooledThrough_ and reads their sizes in the order they were
  // spooled.
  return DwgSpoolReader(spool_->descriptor(), spooledThrough_, sizes_);
}
