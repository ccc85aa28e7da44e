// Byte sequences that are no UTF-8, for every test that feeds invalid input:
// stray continuations, overlong and surrogate forms, forms beyond U+10FFFF,
// leads cut short (by the end or by another character), bytes UTF-8 never
// uses.
#pragma once

#include <string>
#include <vector>

namespace kamiori::test {

inline const std::vector<std::string>& InvalidUtf8() {
  static const std::vector<std::string> forms = {
      "\x80", "\xBF",                                    // continuations without a lead
      "\xC0\xAF", "\xC1\xBF",                            // overlong two-byte forms
      "\xE0\x80\xAF", "\xE0\x9F\xBF",                    // overlong three-byte forms
      "\xED\xA0\x80",                                    // a surrogate
      "\xF0\x80\x80\xAF", "\xF0\x8F\xBF\xBF",            // overlong four-byte forms
      "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",            // beyond U+10FFFF
      "\xF8", "\xFF",                                    // never used
      "\xE3\x81", "\xE3", "\xF0\x9F\x98", "\xC3",        // cut short
      "\xE3\x81z",                                       // cut short by ASCII
  };
  return forms;
}

}  // namespace kamiori::test
