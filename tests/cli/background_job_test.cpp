// The thread that --reflow joins the next block on: jobs run one at a time
// beside the caller, each seen whole by the caller after Wait, and what a
// job throws comes back from Wait.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "lib/background_job.h"

namespace kamiori::testing {
namespace {

TEST(BackgroundJobTest, JobsRunBesideTheCallerOneAtATime) {
  BackgroundJob job;
  const std::thread::id caller = std::this_thread::get_id();
  long sum = 0;
  std::thread::id ranOn;
  for (int k = 1; k <= 1000; ++k) {
    const std::function<void()> add = [&, k] {
      sum += k;
      ranOn = std::this_thread::get_id();
    };
    ASSERT_TRUE(job.Start(add));
    job.Wait();
    EXPECT_NE(ranOn, caller);
  }
  EXPECT_EQ(sum, 1000 * 1001 / 2);
}

TEST(BackgroundJobTest, WhatAJobThrowsComesBackOnce) {
  BackgroundJob job;
  const std::function<void()> fail = [] { throw std::runtime_error("no room"); };
  ASSERT_TRUE(job.Start(fail));
  EXPECT_THROW(job.Wait(), std::runtime_error);
  // Dropped when the caller is unwinding already, and the thread goes on.
  ASSERT_TRUE(job.Start(fail));
  EXPECT_NO_THROW(job.Wait(false));
  bool ran = false;
  const std::function<void()> mark = [&] { ran = true; };
  ASSERT_TRUE(job.Start(mark));
  EXPECT_NO_THROW(job.Wait());
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace kamiori::testing
