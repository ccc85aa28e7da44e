// One job at a time on a thread of its own, which waits for the next: for
// work that goes on beside the caller's, block after block, without a
// thread made for each.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace kamiori {

class BackgroundJob {
 public:
  BackgroundJob() = default;
  ~BackgroundJob();
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Starts `job` on the thread (made on first use); false, with nothing
  // started, when no thread can be had: the caller does the job itself.
  bool Start(const std::function<void()>& job);

  // Waits for the job started last, and throws what it threw; or, with
  // `rethrow` false (where the caller unwinds already), drops it.
  void Wait(bool rethrow = true);

 private:
  void Work();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* job_ = nullptr;  // not null: started, not done
  bool quit_ = false;
  std::exception_ptr thrown_;
};

}  // namespace kamiori
