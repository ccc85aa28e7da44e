// Random texts drawn from the kinds of units that matter to the reshaping
// rules and to the encodings.
#pragma once

#include <random>
#include <string>

#include "engine/reshaper.h"
#include "rules_from_bits.h"

namespace kamiori::testing {

struct TextKinds {
  bool crLf = true;           // CR LF
  bool loneCr = true;         // CR without LF
  bool loneLf = true;         // LF without CR
  bool surrogatePairs = true;
  bool inexactCp932 = true;   // best-fit and formless characters
};

inline std::u16string RandomText(std::mt19937& rng, size_t length, const TextKinds& kinds = {}) {
  static const std::u16string kExact =
      u"あいうえおかきくけこ漢字日本語テキスト"  // double-byte
      u"abcdefgxyz0123456789 "                      // ASCII
      u"ｱｲｳｴｵｶﾞ"                                    // half-width katakana
      u"、。），．」,.)"                               // marks and near-marks
      u"\uE000\uE001①";                            // private use (one byte), NEC special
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
    } else {
      text += kExact[std::uniform_int_distribution<size_t>(0, kExact.size() - 1)(rng)];
    }
  }
  return text;
}

// Random rules beyond the window's (at least one) on the edges of a policy.
inline Policy RandomRules(std::mt19937& rng, Policy edges) {
  return test::RulesFromBits(static_cast<unsigned>(rng()), edges);
}

}  // namespace kamiori::testing
