/*
 * Hands out fixed-size slots. allocate reuses the free list first; otherwise it carves the next
 * slot from the current block, adding a block when the remainder is too small. deallocate pushes
 * the slot onto the free list, and once none is live it drops every block at once.
 */
#include "kit/object_pool.h"

#include <algorithm>
#include <utility>

namespace {

// Small enough to come from the heap rather than a mapping of its own.
constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

ObjectPool::ObjectPool(size_t objectSize, size_t alignment)
    : size_((std::max(objectSize, sizeof(FreeObject)) + alignment - 1) / alignment * alignment) {}

void* ObjectPool::allocate() {
  ++live_;
  if (free_) return std::exchange(free_, free_->next);
  // A tail shorter than one slot is left unused when a new block starts.
  if (next_ == nullptr || size_ > static_cast<size_t>(end_ - next_)) addBlock();
  return std::exchange(next_, next_ + size_);
}

void ObjectPool::deallocate(void* object) {
  free_ = new (object) FreeObject{free_};
  if (--live_ > 0) return;
  blocks_.clear();
  next_ = end_ = nullptr;
  free_ = nullptr;
}

void ObjectPool::addBlock() {
  const size_t bytes = std::max(kBlockBytes, size_);
  blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
  next_ = blocks_.back().get();
  end_ = next_ + bytes;
}
