#include "engine/unicode/phrase_breaks.h"

#include <algorithm>
#include <iterator>

namespace kamiori {
namespace {

struct PhraseUnigram {
  std::array<char32_t, 1> chars;
  std::array<int16_t, 6> scores;  // UW1 .. UW6
};
struct PhraseBigram {
  std::array<char32_t, 2> chars;
  std::array<int16_t, 3> scores;  // BW1 .. BW3
};
struct PhraseTrigram {
  std::array<char32_t, 3> chars;
  std::array<int16_t, 4> scores;  // TW1 .. TW4
};

#include "engine/unicode/phrase_model_data.inc"

// The compiler turns the model's rows into tables that are looked up without
// a branch: each code point of any n-gram gets a small id (0 for every other
// code point, whose scores are all 0), and the n-grams, keyed by their ids,
// go into buckets of two, so that a look-up compares one bucket's two keys
// and takes the matching row, or row 0, all zeros. (A model that does not
// fit stops the compiler at the throw.)
constexpr int kIdBits = 10;

struct CharIds {
  std::array<uint16_t, 0x10000> ids{};  // by code point; the model's are all below U+10000
  uint16_t count = 0;

  constexpr void Add(char32_t c) {
    // A code point beyond the plane would need a table of its own.
    if (c > 0xFFFF || count + 1 >= (1 << kIdBits)) throw "the model does not fit the id table";
    if (ids[c] == 0) ids[c] = ++count;
  }
};

constexpr CharIds MakeCharIds() {
  CharIds table;
  for (const PhraseUnigram& row : kPhraseUnigrams) table.Add(row.chars[0]);
  for (const PhraseBigram& row : kPhraseBigrams)
    for (char32_t c : row.chars) table.Add(c);
  for (const PhraseTrigram& row : kPhraseTrigrams)
    for (char32_t c : row.chars) table.Add(c);
  return table;
}
constexpr CharIds kCharIds = MakeCharIds();

constexpr std::array<std::array<int16_t, 6>, kCharIds.count + 1> MakeUnigramScores() {
  std::array<std::array<int16_t, 6>, kCharIds.count + 1> scores{};
  for (const PhraseUnigram& row : kPhraseUnigrams) scores[kCharIds.ids[row.chars[0]]] = row.scores;
  return scores;
}
constexpr auto kUnigramScores = MakeUnigramScores();

// An n-gram's ids packed kIdBits each. No n-gram's key is that of a shorter
// one, nor 0, since no id of an n-gram is 0.
template <std::size_t N>
constexpr uint32_t PackIds(const std::array<char32_t, N>& chars) {
  uint32_t key = 0;
  for (char32_t c : chars) key = key << kIdBits | kCharIds.ids[c];
  return key;
}

constexpr int BucketBitsFor(std::size_t rows) {
  int bits = 1;
  while ((std::size_t{1} << bits) < rows) ++bits;
  return bits;
}

template <std::size_t Scores, std::size_t Rows>
struct NgramTable {
  static constexpr int kWays = 2;
  static constexpr int kBucketBits = BucketBitsFor(4 * Rows);
  struct Bucket {
    std::array<uint32_t, kWays> keys{};  // 0: empty
    std::array<uint16_t, kWays> rows{};
  };
  uint32_t multiplier = 0;
  std::array<Bucket, (1 << kBucketBits)> buckets{};
  std::array<std::array<int16_t, Scores>, Rows + 1> scores{};  // row 0: all zeros

  constexpr uint32_t BucketOf(uint32_t key) const { return (key * multiplier) >> (32 - kBucketBits); }

  const std::array<int16_t, Scores>& Find(uint32_t key) const {
    const Bucket& bucket = buckets[BucketOf(key)];
    uint32_t row = 0;
    for (int k = 0; k < kWays; ++k) row |= bucket.rows[k] & -static_cast<uint32_t>(bucket.keys[k] == key);
    return scores[row];
  }

  // Tries multipliers until no bucket gets more keys than it holds; a quarter
  // of the slots are used, so a few tries do.
  template <typename Row>
  static constexpr NgramTable Make(const Row (&rows)[Rows]) {
    for (uint32_t multiplier = 0x9E3779B1u;; multiplier += 0x6A09E668u) {
      NgramTable table;
      table.multiplier = multiplier;
      bool fits = true;
      for (std::size_t r = 0; r < Rows && fits; ++r) {
        Bucket& bucket = table.buckets[table.BucketOf(PackIds(rows[r].chars))];
        int k = 0;
        while (k < kWays && bucket.keys[k] != 0) ++k;
        fits = k < kWays;
        if (fits) {
          bucket.keys[k] = PackIds(rows[r].chars);
          bucket.rows[k] = static_cast<uint16_t>(r + 1);
          table.scores[r + 1] = rows[r].scores;
        }
      }
      if (fits) return table;
    }
  }
};

constexpr auto kBigrams = NgramTable<3, std::size(kPhraseBigrams)>::Make(kPhraseBigrams);
constexpr auto kTrigrams = NgramTable<4, std::size(kPhraseTrigrams)>::Make(kPhraseTrigrams);

}  // namespace

bool PhraseBreaker::Push(char32_t c) {
  const uint32_t id = c <= 0xFFFF ? kCharIds.ids[c] : 0;
  const std::array<int16_t, 6>& uw = kUnigramScores[id];
  const std::array<int16_t, 3>& bw = kBigrams.Find(previous_ << kIdBits | id);
  const std::array<int16_t, 4>& tw = kTrigrams.Find((beforePrevious_ << kIdBits | previous_) << kIdBits | id);
  // c is text[n]: it completes the boundary before text[n - 2] and adds to
  // those up to text[n + 3]; the sums move one place on.
  const int32_t complete = sums_[0] + uw[5] + tw[3];
  sums_[0] = sums_[1] + uw[4] + bw[2] + tw[2];
  sums_[1] = sums_[2] + uw[3] + bw[1] + tw[1];
  sums_[2] = sums_[3] + uw[2] + bw[0] + tw[0];
  sums_[3] = sums_[4] + uw[1];
  sums_[4] = uw[0];
  beforePrevious_ = previous_;
  previous_ = id;
  const bool decided = count_ >= 3;  // not the boundary before text[0], nor before it
  count_ += count_ < 3;
  // The package's test, score > 0 with a base score of -total / 2, in integers.
  return decided && 2 * complete > kPhraseScoreTotal;
}

std::array<bool, 2> PhraseBreaker::Finish() {
  // count_ stops at 3: enough to tell whether the last two have a boundary.
  const std::array<bool, 2> tail = {count_ >= 3 && 2 * sums_[0] > kPhraseScoreTotal,
                                    count_ >= 2 && 2 * sums_[1] > kPhraseScoreTotal};
  *this = PhraseBreaker();
  return tail;
}

void FindPhraseBreaks(const char32_t* text, std::size_t size, std::size_t first, std::size_t last,
                      bool* breakBefore) {
  last = std::min(last, size);
  if (first >= last) return;
  // A breaker started inside the text takes text[start] for the text's first
  // code point: only boundaries three or more past it are whole.
  const std::size_t start = first > kPhraseLookBehind ? first - kPhraseLookBehind : 0;
  const std::size_t end = std::min(size, last + kPhraseLookAhead);
  const auto put = [&](std::size_t i, bool isBreak) {
    if (i >= first && i < last) breakBefore[i - first] = isBreak;
  };
  PhraseBreaker breaker;
  for (std::size_t k = start; k < end; ++k) {
    const bool isBreak = breaker.Push(text[k]);
    if (k >= start + 2) put(k - 2, isBreak);
  }
  if (end == size) {
    const std::array<bool, 2> tail = breaker.Finish();
    if (end >= start + 2) put(end - 2, tail[0]);
    put(end - 1, tail[1]);
  }
}

}  // namespace kamiori
