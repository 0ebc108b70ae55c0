#include "kit/dwg_encoder_pool.h"

#include <algorithm>

namespace {
constexpr unsigned kMaxThreads = 8;
}

DwgEncoderPool::DwgEncoderPool() : threadCount_(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads)) {}

DwgEncoderPool::~DwgEncoderPool() { stop(); }

void DwgEncoderPool::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (threads_.empty())
      for (unsigned i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { run(); });
  }
  wake_.notify_one();
}

void DwgEncoderPool::stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (std::thread& thread : threads) thread.join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
}

void DwgEncoderPool::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}
