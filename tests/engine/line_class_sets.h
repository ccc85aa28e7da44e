// The sets of the rules beyond the window's as the README states them,
// written out here member by member rather than taken from the engine:
// what the engine's table must hold, and what the property tests judge
// results by.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/unicode/line_classes.h"

namespace kamiori::test {

// Closing brackets and quotes, the partners of the opening ones below:
// 」 』 ） ］ ｝ 〕 〉 》 】 〙 〗 〟 ’ ” ｣ ) ] }
inline const std::u16string& ClosingBrackets() {
  static const std::u16string set =
      u"\u300D\u300F\uFF09\uFF3D\uFF5D\u3015\u3009\u300B\u3011\u3019\u3017\u301F\u2019\u201D\uFF63)]}";
  return set;
}

// Never begin a line (--kinsoku jis).
inline const std::u16string& NoStartJis() {
  static const std::u16string set = ClosingBrackets() +
      // iteration marks ゝ ゞ ヽ ヾ 々 〻
      u"\u309D\u309E\u30FD\u30FE\u3005\u303B"
      // prolonged sound marks ー ｰ
      u"\u30FC\uFF70"
      // small hiragana ぁ ぃ ぅ ぇ ぉ っ ゃ ゅ ょ ゎ ゕ ゖ
      u"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
      // small katakana ァ ィ ゥ ェ ォ ッ ャ ュ ョ ヮ ヵ ヶ
      u"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
      // small katakana for Ainu ㇰ to ㇿ
      u"\u31F0\u31F1\u31F2\u31F3\u31F4\u31F5\u31F6\u31F7\u31F8\u31F9\u31FA\u31FB\u31FC\u31FD\u31FE\u31FF"
      // half-width small katakana ｧ ｨ ｩ ｪ ｫ ｬ ｭ ｮ ｯ
      u"\uFF67\uFF68\uFF69\uFF6A\uFF6B\uFF6C\uFF6D\uFF6E\uFF6F"
      // hyphens ‐ 〜 ～ ゠ –
      u"\u2010\u301C\uFF5E\u30A0\u2013"
      // ・ ： ； ！ ？ ‼ ⁇ ⁈ ⁉ : ; ! ?
      u"\u30FB\uFF1A\uFF1B\uFF01\uFF1F\u203C\u2047\u2048\u2049:;!?"
      // 、 。 ， ． ｡ ､ , .
      u"\u3001\u3002\uFF0C\uFF0E\uFF61\uFF64,.";
  return set;
}

// Never end a line (--kinsoku jis, and with words): 「 『 （ ［ ｛ 〔 〈 《 【 〘 〖 〝 ‘ “ ｢ ( [ {
inline const std::u16string& OpeningBrackets() {
  static const std::u16string set =
      u"\u300C\u300E\uFF08\uFF3B\uFF5B\u3014\u3008\u300A\u3010\u3018\u3016\u301D\u2018\u201C\uFF62([{";
  return set;
}

// Hang past the width without --fit (--kinsoku jis): 、 。 ， ． , . ） )
inline const std::u16string& HangsJis() {
  static const std::u16string set = u"\u3001\u3002\uFF0C\uFF0E,.\uFF09)";
  return set;
}

// The window's hung marks: 、 。 ） , . )
inline const std::u16string& WindowMarks() {
  static const std::u16string set = u"\u3001\u3002\uFF09,.)";
  return set;
}

// Make words (--words): ASCII letters, digits and punctuation, and the
// Latin letters of U+00C0 to U+024F but × and ÷.
inline const std::u16string& NarrowUnits() {
  static const std::u16string set = [] {
    std::u16string units;
    for (char16_t u = 0x21; u <= 0x7E; ++u) units += u;
    for (char16_t u = 0xC0; u <= 0x24F; ++u) {
      if (u != 0xD7 && u != 0xF7) units += u;
    }
    return units;
  }();
  return set;
}

// Never apart from one another (--kinsoku jis): … ‥ — ―
inline const std::u16string& InseparableUnits() {
  static const std::u16string set = u"\u2026\u2025\u2014\u2015";
  return set;
}

// The LineClass bits of every unit, from the sets above, for the kinsoku of
// JIS X 4051 or the window's, with words or without.
inline std::array<uint8_t, 0x10000> ExpectedLineClasses(bool jis, bool words) {
  std::array<uint8_t, 0x10000> table{};
  const auto mark = [&](const std::u16string& set, uint8_t bit) {
    for (char16_t u : set) table[u] |= bit;
  };
  if (jis) {
    mark(NoStartJis(), kLineNoStart);
    mark(HangsJis(), kLineHangs);
    mark(InseparableUnits(), kLineInseparable);
  } else {
    mark(WindowMarks(), kLineNoStart | kLineHangs);
    if (words) mark(ClosingBrackets(), kLineNoStart);
  }
  if (jis || words) {
    mark(OpeningBrackets(), kLineNoEnd);
    mark(u"\"'", kLineQuote);
    mark(u" ", kLineSpace);
  }
  if (words) mark(NarrowUnits(), kLineNarrow);
  return table;
}

}  // namespace kamiori::test
