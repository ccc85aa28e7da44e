/*
 * Scores the boundaries between code points with a linear n-gram model and reports a phrase break
 * where the sum passes half the model's total. The model's rows are hashed into constant tables at
 * compile time: the character ids first, then the score tables, whose keys and rows are built from
 * those ids. At run time Push spreads a code point's scores over the boundaries around it and
 * settles the one two places back, and Finish settles the last two. FindPhraseBreaks drives both
 * over a window of a longer text.
 */
#include "engine/phrase_breaks.h"

#include <algorithm>

namespace kamiori {
namespace {

// Push adds scores[0] to the boundary before the third character after this one, and scores[5] to
// the boundary before the second character ahead of it.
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

#include "engine/phrase_model_data.inc"

// The compiler turns the model's rows into open-addressing tables: each code
// point of any n-gram gets a small id (0 for every other code point, so that
// most kanji cost one probe and no n-gram look-up), and the n-grams are keyed
// by their ids.
constexpr uint32_t HashSlot(uint64_t key, int bits) {
  return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// Keeps a table at most half full, so that a probe for a missing key meets an empty slot and ends:
// 5 entries ask for 10 slots and get 4 bits, 16 slots.
constexpr int BitsFor(std::size_t entries) {
  int bits = 1;
  while ((std::size_t{1} << bits) < 2 * entries) ++bits;
  return bits;
}

// Above U+10FFFF, so no code point equals it; 0 would be mistaken for U+0000.
constexpr char32_t kNoChar = 0xFFFFFFFF;

template <int Bits>
struct CharIds {
  std::array<char32_t, (1 << Bits)> chars{};
  std::array<uint16_t, (1 << Bits)> ids{};
  uint16_t count = 0;

  constexpr uint16_t Find(char32_t c) const {
    for (uint32_t slot = HashSlot(c, Bits);; slot = (slot + 1) & ((1 << Bits) - 1)) {
      if (chars[slot] == c) return ids[slot];
      if (chars[slot] == kNoChar) return 0;
    }
  }
  constexpr void Add(char32_t c) {
    uint32_t slot = HashSlot(c, Bits);
    while (chars[slot] != kNoChar && chars[slot] != c) slot = (slot + 1) & ((1 << Bits) - 1);
    if (chars[slot] == c) return;
    chars[slot] = c;
    ids[slot] = ++count;
  }
};

// Repeated characters are counted again, which gives an upper bound before the distinct ones are
// known.
constexpr int kCharBits = BitsFor(std::size(kPhraseUnigrams) + 2 * std::size(kPhraseBigrams) +
                                  3 * std::size(kPhraseTrigrams));

constexpr CharIds<kCharBits> MakeCharIds() {
  CharIds<kCharBits> table;
  // Must precede the first Add, whose probe stops only at kNoChar or at the same character.
  for (char32_t& c : table.chars) c = kNoChar;
  for (const PhraseUnigram& row : kPhraseUnigrams) table.Add(row.chars[0]);
  for (const PhraseBigram& row : kPhraseBigrams)
    for (char32_t c : row.chars) table.Add(c);
  for (const PhraseTrigram& row : kPhraseTrigrams)
    for (char32_t c : row.chars) table.Add(c);
  return table;
}
constexpr CharIds<kCharBits> kCharIds = MakeCharIds();

constexpr std::array<std::array<int16_t, 6>, kCharIds.count + 1> MakeUnigramScores() {
  std::array<std::array<int16_t, 6>, kCharIds.count + 1> scores{};
  for (const PhraseUnigram& row : kPhraseUnigrams) scores[kCharIds.Find(row.chars[0])] = row.scores;
  return scores;
}
constexpr auto kUnigramScores = MakeUnigramScores();

// An n-gram's ids packed 16 bits each; 0 (no id is 0) marks an empty slot.
template <std::size_t N>
constexpr uint64_t PackIds(const std::array<char32_t, N>& chars) {
  uint64_t key = 0;
  // Oldest character highest, as Push builds its keys: ids 3 and 5 give 3 << 16 | 5 = 196613.
  for (char32_t c : chars) key = key << 16 | kCharIds.Find(c);
  return key;
}

template <int Bits, std::size_t Scores>
struct NgramTable {
  std::array<uint64_t, (1 << Bits)> keys{};
  std::array<std::array<int16_t, Scores>, (1 << Bits)> scores{};

  constexpr const int16_t* Find(uint64_t key) const {
    for (uint32_t slot = HashSlot(key, Bits);; slot = (slot + 1) & ((1 << Bits) - 1)) {
      if (keys[slot] == key) return scores[slot].data();
      if (keys[slot] == 0) return nullptr;
    }
  }
  template <typename Row, std::size_t Rows>
  static constexpr NgramTable Make(const Row (&rows)[Rows]) {
    NgramTable table;
    for (const Row& row : rows) {
      const uint64_t key = PackIds(row.chars);
      uint32_t slot = HashSlot(key, Bits);
      while (table.keys[slot] != 0) slot = (slot + 1) & ((1 << Bits) - 1);
      table.keys[slot] = key;
      table.scores[slot] = row.scores;
    }
    return table;
  }
};

constexpr auto kBigrams = NgramTable<BitsFor(std::size(kPhraseBigrams)), 3>::Make(kPhraseBigrams);
constexpr auto kTrigrams = NgramTable<BitsFor(std::size(kPhraseTrigrams)), 4>::Make(kPhraseTrigrams);

}  // namespace

// Returns whether a phrase begins before text[n - 2], not before c: later characters reach back
// two places at most, so that sum is now final.
bool PhraseBreaker::Push(char32_t c) {
  const uint64_t n = count_++;
  // The sum for the boundary before text[n + offset].
  const auto at = [&](int offset) -> int32_t& { return pending_[(n + offset) & 7]; };
  // The ring of eight sums reuses this slot, so the old sum is cleared before the first score for
  // the new boundary arrives.
  at(3) = 0;
  const uint32_t id = kCharIds.Find(c);
  if (id != 0) {
    const std::array<int16_t, 6>& uw = kUnigramScores[id];
    at(3) += uw[0];
    at(2) += uw[1];
    at(1) += uw[2];
    at(0) += uw[3];
    at(-1) += uw[4];
    at(-2) += uw[5];
    // A character without an id stops the n-gram look-ups across it.
    if (previous_ != 0) {
      if (const int16_t* bw = kBigrams.Find(uint64_t{previous_} << 16 | id)) {
        at(1) += bw[0];
        at(0) += bw[1];
        at(-1) += bw[2];
      }
      if (beforePrevious_ != 0) {
        if (const int16_t* tw = kTrigrams.Find((uint64_t{beforePrevious_} << 16 | previous_) << 16 | id)) {
          at(1) += tw[0];
          at(0) += tw[1];
          at(-1) += tw[2];
          at(-2) += tw[3];
        }
      }
    }
  }
  beforePrevious_ = previous_;
  previous_ = id;
  // The package's test, score > 0 with a base score of -total / 2, in integers.
  return n >= 3 && 2 * at(-2) > kPhraseScoreTotal;
}

// Settles the boundaries before the last two characters, which no Push has returned, and resets
// the breaker for another text. The boundary before the text's first character is never a break.
std::array<bool, 2> PhraseBreaker::Finish() {
  const uint64_t n = count_;
  const std::array<bool, 2> tail = {n >= 3 && 2 * pending_[(n - 2) & 7] > kPhraseScoreTotal,
                                    n >= 2 && 2 * pending_[(n - 1) & 7] > kPhraseScoreTotal};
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
  // Boundary last - 1 is settled only by the Push of text[last + 1], if the text reaches that far.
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
