// Many threads at once on one options object, each with its own calls and
// streams. Built a second time with ThreadSanitizer, which sees a race in the
// library or the engine's shared tables as it happens.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "api_harness.h"
#include "random_text.h"
#include "utf.h"

namespace kamiori::testing {
namespace {

// One options object, read by many threads at once, each with its own calls
// and streams: every result is the one a single thread gets.
TEST(Api, ThreadsShareOptions) {
  const OptionsPtr options = MakeOptions({{"width", "24"}, {"kinsoku", "jis"}, {"phrases", "1"}});
  std::mt19937 rng(11);
  std::vector<std::string> texts;
  std::vector<std::string> expected;
  for (int i = 0; i < 16; ++i) {
    texts.push_back(ToUtf8(RandomText(rng, 20000)));
    expected.push_back(Rebreak(options.get(), texts.back()).out);
  }
  std::vector<int> mismatches(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < texts.size(); ++i) {
          const Outcome outcome = (i + t) % 2 ? Rebreak(options.get(), texts[i])
                                              : Streamed(options.get(), texts[i], {100, 5000, 5001});
          mismatches[t] += outcome.out != expected[i];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace kamiori::testing
