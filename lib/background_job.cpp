/*
 * Hands one job at a time to a lasting thread, with one mutex and one condition variable serving
 * both directions. Start publishes the job's address, Work runs it unlocked and then clears the
 * pointer, and Wait sleeps until that happens. Each Start needs its Wait before the next, or a job
 * may be lost.
 */
#include "lib/background_job.h"

#include <system_error>
#include <utility>

namespace kamiori {

BackgroundJob::~BackgroundJob() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A job already started still runs to its end before the join returns, since Work leaves only
    // once job_ is null.
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool BackgroundJob::Start(const std::function<void()>& job) {
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      return false;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the address is kept, so the caller's function object must live until Wait returns.
    job_ = &job;
    thrown_ = nullptr;
  }
  changed_.notify_all();
  return true;
}

void BackgroundJob::Wait(bool rethrow) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return job_ == nullptr; });
  const std::exception_ptr thrown = std::exchange(thrown_, nullptr);
  if (thrown && rethrow) std::rethrow_exception(thrown);
}

void BackgroundJob::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || job_ != nullptr; });
    if (job_ == nullptr) return;  // quit, with nothing left to do
    const std::function<void()>* const job = job_;
    lock.unlock();
    std::exception_ptr thrown;
    try {
      (*job)();
    } catch (...) {
      thrown = std::current_exception();
    }
    lock.lock();
    // Set under the same lock that clears job_, so a woken Wait finds the exception.
    thrown_ = thrown;
    job_ = nullptr;
    changed_.notify_all();
  }
}

}  // namespace kamiori
