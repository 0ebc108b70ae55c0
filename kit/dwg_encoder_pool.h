// The threads that encode objects for the writer while it puts out the ones
// before them. As many are started as the system gives, up to the number
// asked for; with none, a task runs on the thread that asks for its result.
// The pool's end drops the tasks not begun and joins its threads.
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
  explicit DwgEncoderPool(unsigned wanted);
  ~DwgEncoderPool();
  DwgEncoderPool(const DwgEncoderPool&) = delete;
  DwgEncoderPool& operator=(const DwgEncoderPool&) = delete;

  // The threads started.
  unsigned threadCount() const { return static_cast<unsigned>(threads_.size()); }

  // The task's result, or what it threw, once it has run.
  template <class Task>
  auto submit(Task task) -> std::future<decltype(task())> {
    if (threads_.empty()) return std::async(std::launch::deferred, std::move(task));
    auto packaged = std::make_shared<std::packaged_task<decltype(task())()>>(std::move(task));
    auto result = packaged->get_future();
    post([packaged] { (*packaged)(); });
    return result;
  }

 private:
  void post(std::function<void()> task);
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
