// ConsumeCarried (engine/stream/carried_input.h): a text fed in pieces of
// every size to consumers that leave unfinished records is consumed whole,
// once and in order; what they leave is carried, and no call is handed more
// than the carried elements and `step` new ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/stream/carried_input.h"

namespace kamiori {
namespace {

// A consumer of records that end with ';': it takes every record that has
// `reach` more elements after its end in view (all of them with `last`).
struct RecordCase {
  const char* name;
  size_t reach;
  size_t step;
};

class ConsumeCarriedTest : public testing::TestWithParam<RecordCase> {};

TEST_P(ConsumeCarriedTest, ConsumesTheTextWholeInEveryPieceSize) {
  const RecordCase& c = GetParam();
  const std::string text = "ab;c;;defgh;ijklmnopq;r;stuvwxyz0123;45;6789";
  for (size_t piece = 1; piece <= text.size() + 1; ++piece) {
    std::vector<char> carried;
    std::string consumed;
    bool heldTooMuch = false;
    for (size_t at = 0;;) {
      const size_t n = std::min(piece, text.size() - at);
      const bool last = at + n == text.size();
      size_t held = carried.size();  // the carried elements the next call is handed
      ConsumeCarried(carried, text.data() + at, n, last, c.step, [&](const char* in, size_t k, bool ends) {
        if (in == carried.data() && k > held + c.step) heldTooMuch = true;
        size_t end = k;
        if (!ends) {
          end = 0;
          for (size_t i = 0; i < k; ++i) {
            if (in[i] == ';' && k - (i + 1) >= c.reach) end = i + 1;
          }
        }
        consumed.append(in, end);
        held = k - end;
        return end;
      });
      at += n;
      // What is carried is what the consumer left: the text after what it took.
      ASSERT_EQ(std::string(carried.begin(), carried.end()), text.substr(consumed.size(), at - consumed.size()))
          << "piece " << piece << " at " << at;
      if (last) break;
    }
    EXPECT_FALSE(heldTooMuch) << "piece " << piece;
    EXPECT_EQ(consumed, text) << "piece " << piece;
    EXPECT_TRUE(carried.empty()) << "piece " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(Consumers, ConsumeCarriedTest,
                         testing::Values(RecordCase{"WholeRecords", 0, 4}, RecordCase{"RecordsWithReach", 3, 4},
                                         RecordCase{"StepOfOne", 2, 1}, RecordCase{"LongStep", 5, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kamiori
