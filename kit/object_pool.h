// Storage for the many small objects of one class that a large drawing is
// made of (a polyline's vertices): carved from large blocks without a heap
// header each, kept on a free list when given back, and the blocks released
// once no object is left. Like the kit's reference counts, a pool serves one
// thread. Under AddressSanitizer every object comes from the heap, so that
// a use after release is still found.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KIT_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_POOL_USES_HEAP 1
#endif
#endif

class ObjectPool {
 public:
  ObjectPool(size_t objectSize, size_t alignment);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  size_t objectSize() const { return size_; }
  void* allocate();
  void deallocate(void* object);

 private:
  struct FreeObject {
    FreeObject* next;
  };

  void addBlock();

  size_t size_;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  FreeObject* free_ = nullptr;
  size_t live_ = 0;
};

// Class-specific allocation through one pool for objects of exactly that
// class; objects of derived classes, whose size differs, use the heap.
template <class T>
struct PooledAllocation {
  // Never destroyed: objects may outlive the other statics.
  static ObjectPool& pool() {
    static ObjectPool& instance = *new ObjectPool(sizeof(T), alignof(T));
    return instance;
  }
  static void* allocate(size_t size) {
#ifndef KIT_POOL_USES_HEAP
    if (size == sizeof(T)) return pool().allocate();
#endif
    return ::operator new(size);
  }
  static void deallocate(void* object, [[maybe_unused]] size_t size) {
#ifndef KIT_POOL_USES_HEAP
    if (size == sizeof(T)) return pool().deallocate(object);
#endif
    ::operator delete(object);
  }
};
