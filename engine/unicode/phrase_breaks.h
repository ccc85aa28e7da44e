// Phrase boundaries of Japanese text (bunsetsu-like chunks such as 今日は |
// 天気です。), by the "ja" model of the BudouX segmenter (npm budoux 0.10.4,
// engine/unicode/phrase_model_data.inc, made by tools/phrasegen). A boundary falls
// before text[i] when the model's scores of the code points around it add up
// to more than half the sum of all its scores, as the package decides.
//
// The boundary before text[i] depends on text[i-3] .. text[i+2] alone: three
// code points of look-behind and two of look-ahead beyond text[i]. Code points
// outside the text add nothing, as at the package's text start and end. So a
// caller can decide the boundaries of a window of a longer text from the
// window and those five code points around it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kamiori {

inline constexpr std::size_t kPhraseLookBehind = 3;
inline constexpr std::size_t kPhraseLookAhead = 2;

// Decides boundaries while the text comes a code point at a time, with no
// allocation: a few integers of state.
class PhraseBreaker {
 public:
  // Takes text[n], the next code point. Returns whether a boundary falls
  // before text[n - 2], which text[n] completes; false while n < 3 (no
  // boundary falls before the text's first code point).
  bool Push(char32_t c);

  // At the text's end: whether boundaries fall before its second last and its
  // last code points (false where the text is shorter). Starts a new text.
  std::array<bool, 2> Finish();

 private:
  uint32_t count_ = 0;     // code points pushed, up to 3
  uint32_t previous_ = 0;  // the model's ids of the last two (0: in no n-gram)
  uint32_t beforePrevious_ = 0;
  // Sums so far for the boundaries before text[n - 2] .. text[n + 2], where
  // text[n] comes next.
  std::array<int32_t, 5> sums_{};
};

// Writes breakBefore[i - first], for each i in [first, last), whether a
// boundary falls before text[i] in a text of `size` code points, reading only
// text[first - 3 .. last + 2) of it (clamped to the text).
void FindPhraseBreaks(const char32_t* text, std::size_t size, std::size_t first, std::size_t last,
                      bool* breakBefore);

// The same for the whole text: breakBefore[i] for each i in [0, size).
inline void FindPhraseBreaks(const char32_t* text, std::size_t size, bool* breakBefore) {
  FindPhraseBreaks(text, size, 0, size, breakBefore);
}

}  // namespace kamiori
