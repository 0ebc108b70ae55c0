/*
 * These tests check a fixed-size object pool. Ten thousand allocations must stay aligned and never
 * share bytes, and a freed object must be handed out again while another lives. The pool must also
 * keep serving after every object comes back, three rounds in a row. Each test gives all its
 * objects back before the pool goes out of scope.
 */
#include "kit/object_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

struct Sample {
  double values[5];
  uint8_t tag;
};

// Enough objects for several blocks.
constexpr size_t kManyObjects = 10000;

std::vector<void*> AllocateMany(ObjectPool& pool, size_t count) {
  std::vector<void*> objects;
  for (size_t i = 0; i < count; ++i) {
    objects.push_back(pool.allocate());
    // Every byte is stamped with the index's low byte; for example, object 300 holds 44. A write
    // into an overlapping object would then show in the tail-byte check.
    std::memset(objects.back(), static_cast<int>(i & 0xFF), sizeof(Sample));
  }
  return objects;
}

TEST(ObjectPool, ObjectsAreAlignedAndNeverOverlap) {
  ObjectPool pool(sizeof(Sample), alignof(Sample));
  ASSERT_GE(pool.objectSize(), sizeof(Sample));
  std::vector<void*> objects = AllocateMany(pool, kManyObjects);
  std::vector<uintptr_t> starts;
  for (void* object : objects) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % alignof(Sample), 0u);
    starts.push_back(reinterpret_cast<uintptr_t>(object));
  }
  std::sort(starts.begin(), starts.end());
  // Once the starts are sorted, neighbours at least sizeof(Sample) apart mean no two objects
  // overlap.
  for (size_t i = 1; i < starts.size(); ++i) ASSERT_GE(starts[i] - starts[i - 1], sizeof(Sample));
  // What each object holds survives the others being written.
  for (size_t i = 0; i < objects.size(); ++i)
    ASSERT_EQ(static_cast<const uint8_t*>(objects[i])[sizeof(Sample) - 1], i & 0xFF);
  for (void* object : objects) pool.deallocate(object);
}

TEST(ObjectPool, GivenBackObjectIsTakenAgainWhileOthersLive) {
  ObjectPool pool(sizeof(Sample), alignof(Sample));
  void* kept = pool.allocate();
  void* released = pool.allocate();
  pool.deallocate(released);
  void* again = pool.allocate();
  // With one object free, the next allocation must return that object, and never the one still
  // held.
  EXPECT_EQ(again, released);
  EXPECT_NE(again, kept);
  pool.deallocate(again);
  pool.deallocate(kept);
}

// Once every object is back the blocks go, and the pool serves again from
// new ones: a second drawing after the first.
TEST(ObjectPool, ServesAgainAfterEveryObjectCameBack) {
  ObjectPool pool(sizeof(Sample), alignof(Sample));
  for (int round = 0; round < 3; ++round) {
    std::vector<void*> objects = AllocateMany(pool, kManyObjects);
    // The set would be smaller than the vector if any address were handed out twice while all
    // objects are live.
    EXPECT_EQ(std::set<void*>(objects.begin(), objects.end()).size(), objects.size());
    for (void* object : objects) pool.deallocate(object);
  }
}

}  // namespace
