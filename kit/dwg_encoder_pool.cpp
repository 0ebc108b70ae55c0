/*
 * Worker threads share one task queue under one mutex: post appends a task and wakes one thread,
 * run takes tasks from the front in order, and the destructor empties the queue before joining.
 */
#include "kit/dwg_encoder_pool.h"

#include <system_error>

DwgEncoderPool::DwgEncoderPool(unsigned wanted) {
  threads_.reserve(wanted);
  try {
    while (threads_.size() < wanted) threads_.emplace_back([this] { run(); });
  } catch (const std::system_error&) {
    // No more threads now (a limit on processes, no memory for a stack):
    // those started do the work.
  }
}

DwgEncoderPool::~DwgEncoderPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void DwgEncoderPool::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void DwgEncoderPool::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (stopping_) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Unlocked while the task runs, so post and the other threads are not held up by it.
    lock.unlock();
    task();
    lock.lock();
  }
}
