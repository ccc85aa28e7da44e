// Reads a fuzzer's bytes as the values a target needs: numbers, and texts
// drawn mostly from the units that matter to the reshaping rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kamiori/reshaper.h"
#include "tests/common/rules_from_bits.h"

namespace kamiori::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  bool empty() const { return p_ == end_; }

  uint8_t Byte() { return p_ != end_ ? *p_++ : 0; }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }

  // Mostly small widths, where lines are short and the rules meet often.
  int32_t Width() {
    const uint8_t b = Byte();
    if (b & 0x80) return 1 + Word() % 16383;
    return 1 + b % 40;
  }

  // The rest as a text: a byte below 0xF0 picks a unit of the alphabet,
  // another byte takes the next two bytes as any unit.
  std::u16string Text() {
    static const char16_t kAlphabet[] = {
        u'\r', u'\n', u'\r', u'\n', u'a', u'b', u' ', u'1', u',', u'.', u')', u'(',
        u'あ', u'い', u'漢', u'字', u'、', u'。', u'）', u'（', u'」', u'．', u'，', u'\u3000',
        u'ｱ', u'ﾞ', u'\uE000', u'\uF8F0', u'\u00A5', u'\u00E9', u'\u2014', u'\uAC00',
        u'\xD83D', u'\xDE00', u'\xD840', u'\xDC0B', u'①', u'\u2170', u'\uFFFF', u'\u0080'};
    std::u16string text;
    while (p_ != end_) {
      const uint8_t b = Byte();
      text += b < 0xF0 ? kAlphabet[b % (sizeof kAlphabet / sizeof kAlphabet[0])] : static_cast<char16_t>(Word());
    }
    return text;
  }

  // The rest as a text for the rules beyond the window's: the same, with the
  // characters that the kinsoku sets, words and measures tell apart.
  std::u16string TextForRules() {
    static const char16_t kAlphabet[] = {
        u'\r', u'\n', u'\r', u'\n', u'a', u'b', u'c', u'Z', u'9', u' ', u' ', u',', u'.', u')', u'(',
        u'!', u'?', u'[', u'あ', u'漢', u'、', u'。', u'）', u'（', u'」', u'「', u'ー', u'っ', u'ャ',
        u'！', u'々', u'，', u'．', u'ｰ', u'ｯ', u'｢', u'§', u'°', u'é', u'\u3099', u'\uAC00', u'\uE000',
        u'\xD83D', u'\xDE00', u'\xD840', u'\xDC0B'};
    std::u16string text;
    while (p_ != end_) {
      const uint8_t b = Byte();
      text += b < 0xF0 ? kAlphabet[b % (sizeof kAlphabet / sizeof kAlphabet[0])] : static_cast<char16_t>(Word());
    }
    return text;
  }

  // Rules beyond the window's on top of `edges`; at least one.
  Policy Rules(Policy edges) {
    const unsigned low = Byte();
    return test::RulesFromBits(low | unsigned{Byte()} << 8, edges);
  }

  std::string Bytes() {
    std::string bytes(reinterpret_cast<const char*>(p_), static_cast<size_t>(end_ - p_));
    p_ = end_;
    return bytes;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// The text with every CR and LF removed.
inline std::u16string WithoutLineBreaks(const std::u16string& text) {
  std::u16string rest;
  for (char16_t u : text) {
    if (u != u'\r' && u != u'\n') rest += u;
  }
  return rest;
}

// The same without the characters that the policy may put in or take out
// besides line breaks: its padding; with indent, the prefixes (quote marks
// and spaces) that begin continuation lines; spaces dropped at breaks.
inline std::u16string WithoutWhatRulesPutIn(const std::u16string& text, const Policy& policy) {
  const bool prefixes = policy.indent || policy.Words();
  std::u16string rest;
  for (char16_t u : WithoutLineBreaks(text)) {
    if (policy.pad != 0 && u == policy.pad) continue;
    if (prefixes && (u == u' ' || u == u'>' || u == u'＞')) continue;
    rest += u;
  }
  return rest;
}

}  // namespace kamiori::fuzz
