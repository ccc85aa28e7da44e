// Random texts drawn from the kinds of units that matter to the reshaping
// rules and to the encodings.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "kamiori/reshaper.h"
#include "rules_from_bits.h"

namespace kamiori::testing {

struct TextKinds {
  bool crLf = true;           // CR LF
  bool loneCr = true;         // CR without LF
  bool loneLf = true;         // LF without CR
  bool surrogatePairs = true;
  bool inexactCp932 = true;   // best-fit and formless characters
};

// Grapheme clusters of several characters; those of surrogate pairs last.
inline const std::vector<std::u16string>& Clusters() {
  static const std::vector<std::u16string> clusters = {
      u"か\u3099", u"e\u0301",  // formless in code page 932
      u"葛\U000E0100", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", u"\U0001F1EF\U0001F1F5",
      u"\U0001F44D\U0001F3FD"};
  return clusters;
}

inline std::u16string RandomText(std::mt19937& rng, size_t length, const TextKinds& kinds = {}) {
  static const std::u16string kExact =
      u"あいうえおかきくけこ漢字日本語テキスト"  // double-byte
      u"abcdefgxyz0123456789 "                      // ASCII
      u"ｱｲｳｴｵｶﾞ"                                    // half-width katakana
      u"、。），．」,.)"                               // marks and near-marks
      u"\uE000\uE001①"                             // private use (one byte), NEC special
      u">＞・\u3000";                                // quote marks, a list marker, an indent
  static const std::u16string kInexact = u"\u00A5\u00E9\u2014\uAC00";  // best fit, none
  std::u16string text;
  std::uniform_int_distribution<int> pick(0, 99);
  while (text.size() < length) {
    const int r = pick(rng);
    if (r < 8 && kinds.crLf) {
      text += u"\r\n";
    } else if (r < 10 && kinds.loneCr) {
      text += u'\r';
    } else if (r < 12 && kinds.loneLf) {
      text += u'\n';
    } else if (r < 15 && kinds.surrogatePairs) {
      text += r % 2 ? u"\U0001F600" : u"\U00020B9F";
    } else if (r < 18 && kinds.inexactCp932) {
      text += kInexact[std::uniform_int_distribution<size_t>(0, kInexact.size() - 1)(rng)];
    } else if (r < 21 && kinds.inexactCp932) {
      const size_t last = kinds.surrogatePairs ? Clusters().size() - 1 : 1;
      text += Clusters()[std::uniform_int_distribution<size_t>(0, last)(rng)];
    } else {
      text += kExact[std::uniform_int_distribution<size_t>(0, kExact.size() - 1)(rng)];
    }
  }
  return text;
}

// Units whose bytes look like line breaks at the wrong offset, or whose low
// byte is 0A or 0D: 0A 0A, 0A 0D, 0D 0A, 41 0A, 00 0A, 0A 30 (《), 0A FF (＊),
// 00 30 (the ideographic space after 41 0A makes 0A 00 at an odd offset),
// and pairs whose low surrogate begins with 0A.
inline const std::vector<std::u16string>& Lookalikes() {
  static const std::vector<std::u16string> units = {
      u"\u0A0A", u"\u0D0A", u"\u0A0D", u"\u0A41\u3000", u"\u0A00", u"\u300A", u"\uFF0A", u"\u3000",
      u"\U0001F40A", u"\U0002000A", u"\u0D00",
  };
  return units;
}

// RandomText's units (pairs, CR, LF, CR LF, marks), with lookalikes put
// between its characters.
inline std::u16string RandomUtf16(std::mt19937& rng, size_t length, const TextKinds& kinds = {}) {
  std::u16string text;
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_int_distribution<size_t> index(0, Lookalikes().size() - 1);
  for (const char16_t unit : RandomText(rng, length, kinds)) {
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (!low && pick(rng) < 12) text += Lookalikes()[index(rng)];
    text += unit;
  }
  return text;
}

// Characters that matter to the rules, each as its bytes.
inline const std::vector<std::string>& Cp932Pool() {
  static const std::vector<std::string> pool = {
      "a", "z", "0", " ", ",", ".", ")", "\\", "~",               // ASCII, marks
      "\x82\xA0", "\x82\xA2", "\x8A\xBF", "\x93\xFA",             // kana, kanji
      "\x81\x41", "\x81\x42", "\x81\x6A",                         // 、。）
      "\xB1", "\xB2", "\xDE", "\xA1", "\xA4",                     // half-width kana and marks
      "\x87\x90", "\x81\xE0",                                     // ≒: NEC row 13 and JIS row 2
      "\xED\x40", "\xFA\x5C",                                     // 纊: NEC-selected IBM and IBM
      "\xEE\xFC", "\xFA\x55", "\xFB\xFC", "\xFC\x4B",             // the rest of those rows
      "\x87\x40", "\xF0\x40", "\xF9\xFC",                         // ①, user-defined (one byte each)
      "\x80",                                                   // a single byte beyond JIS
  };
  return pool;
}

inline std::string RandomCp932(std::mt19937& rng, size_t length, bool breaks = true) {
  std::string text;
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_int_distribution<size_t> index(0, Cp932Pool().size() - 1);
  while (text.size() < length) {
    const int r = pick(rng);
    if (breaks && r < 6) {
      text += "\n";
    } else if (breaks && r < 9) {
      text += "\r\n";
    } else if (breaks && r < 10) {
      text += "\r";
    } else {
      text += Cp932Pool()[index(rng)];
    }
  }
  return text;
}

// Random rules beyond the window's (at least one) on the edges of a policy.
inline Policy RandomRules(std::mt19937& rng, Policy edges) {
  return test::RulesFromBits(static_cast<unsigned>(rng()), edges);
}

}  // namespace kamiori::testing
