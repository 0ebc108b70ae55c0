// Encodes model-space entities while the drawing is filled. An entity is
// final as far as its links go once the next one is appended: the geometry
// entities are then encoded in batches on the encoder threads and their
// bytes kept, in model-space order, in an unlinked temporary file. Writing
// the drawing copies them from there in their place. An entity changed after
// it was handed over is encoded again when the drawing is written.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "kit/db_object.h"
#include "kit/dwg_encoder_pool.h"
#include "kit/dwg_object_batches.h"

class DwgEntitySpool;
class OdDbDatabase;

// Walks the entities the spool holds, in model-space order.
class DwgSpoolReader {
 public:
  DwgSpoolReader(int fd, size_t entityCount, std::span<const uint8_t> sizes)
      : fd_(fd), entityCount_(entityCount), sizes_(sizes) {}

  // Whether the spool has the bytes of entity `index` of model space.
  bool holds(size_t index, const OdDbEntity& entity) const;
  // Moves past the entity's bytes, handing on the handle and size of each
  // object they hold; the entity's size in all is returned.
  template <class PieceSink>
  uint64_t take(const OdDbEntity& entity, PieceSink sink);
  // Where the next entity's bytes begin in the spool.
  uint64_t position() const { return position_; }
  int descriptor() const { return fd_; }

 private:
  uint32_t nextSize();

  int fd_;
  size_t entityCount_;
  std::span<const uint8_t> sizes_;
  size_t sizeAt_ = 0;
  uint64_t position_ = 0;
};

class DwgEntityStreamer {
 public:
  explicit DwgEntityStreamer(const OdDbDatabase& db);
  // Batches not begun are dropped; the running ones end first.
  ~DwgEntityStreamer();
  DwgEntityStreamer(const DwgEntityStreamer&) = delete;
  DwgEntityStreamer& operator=(const DwgEntityStreamer&) = delete;

  DwgEncoderPool& pool() { return pool_; }

  // Model space's entities after one was appended to them.
  void entityAppended(std::span<OdDbEntity* const> modelSpace);
  // Returns once the batches handed over are encoded and spooled.
  void waitForEncoders();
  // For writing the drawing: waits for the batches, then gives what the
  // spool holds, or nothing when there is no spool to read.
  std::optional<DwgSpoolReader> spooled();

 private:
  struct Batch {
    uint64_t sequence = 0;
    std::vector<DwgObjectToWrite> items;
    EncodedBatch encoded;
    bool encodedOk = false;
  };

  void handOver(size_t modelSpaceEnd);
  void encode(Batch batch);
  // Puts batches in the spool in the order they were handed over.
  void spoolInOrder(Batch batch);

  const OdDbDatabase& db_;
  // Model-space entities before this one are handed over; before the
  // second, in batches given to the encoders.
  size_t handedThrough_ = 0;
  size_t spooledThrough_ = 0;
  std::vector<DwgObjectToWrite> pending_;
  size_t pendingObjects_ = 0;
  bool spoolUnusable_ = false;
  std::unique_ptr<DwgEntitySpool> spool_;

  std::mutex mutex_;
  std::condition_variable spooledBatch_;
  uint64_t batchesHanded_ = 0;
  uint64_t batchesSpooled_ = 0;
  std::map<uint64_t, Batch> waitingForTurn_;
  // Batches already spooled, whose buffers the next ones take: memory is
  // reused instead of fresh pages for every batch.
  std::vector<Batch> spent_;
  bool spooling_ = false;
  bool spoolFailed_ = false;
  // Piece sizes of the spooled entities, as modular chars in spool order.
  std::vector<uint8_t> sizes_;
  std::atomic<bool> dropping_ = false;

  DwgEncoderPool pool_;
};

template <class PieceSink>
uint64_t DwgSpoolReader::take(const OdDbEntity& entity, PieceSink sink) {
  uint64_t total = 0;
  const uint64_t handle = entity.handle();
  for (uint64_t i = 0; i <= entity.numHeldEntities(); ++i) {
    const uint32_t size = nextSize();
    sink(handle + i, size);
    total += size;
  }
  position_ += total;
  return total;
}
