// A few threads that encode objects for the writer, started on the first
// task and kept until stopped, so that a drawing of a million objects does
// not start a thread per batch.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class DwgEncoderPool {
 public:
  DwgEncoderPool();
  ~DwgEncoderPool();
  DwgEncoderPool(const DwgEncoderPool&) = delete;
  DwgEncoderPool& operator=(const DwgEncoderPool&) = delete;

  // The threads the pool runs at the most.
  unsigned threadCount() const { return threadCount_; }

  // Runs the task on one of the threads, starting them if they are not.
  void post(std::function<void()> task);

  // Runs the task on one of the threads; the future gives its result.
  template <class Task>
  auto submit(Task task) -> std::future<decltype(task())> {
    auto packaged = std::make_shared<std::packaged_task<decltype(task())()>>(std::move(task));
    auto result = packaged->get_future();
    post([packaged] { (*packaged)(); });
    return result;
  }

  // Finishes the tasks posted, then ends the threads; a later task starts
  // them again.
  void stop();

 private:
  void run();

  const unsigned threadCount_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};
