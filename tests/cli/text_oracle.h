// What the text encodings of the command line make of a text, written down
// independently of the tool: the input's LF becomes the engine's CR LF, the
// engine re-breaks it by the policy for files, and the result's CR LF
// becomes LF (or stays).
#pragma once

#include <string>

#include "kamiori/reshaper.h"

namespace kamiori::testing {

inline std::u16string EngineView(const std::u16string& text) {
  std::u16string units;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) units += u'\r';
    units += text[i];
  }
  return units;
}

// The engine's CR LF become LF, or kept.
inline std::u16string TextLineEnds(const std::u16string& result, bool crlf) {
  const std::u16string lineBreak = crlf ? u"\r\n" : u"\n";
  std::u16string out;
  for (size_t i = 0; i < result.size(); ++i) {
    if (result[i] == u'\r' && i + 1 < result.size() && result[i + 1] == u'\n') {
      out += lineBreak;
      ++i;
    } else {
      out += result[i];
    }
  }
  return out;
}

// The engine's result by the policy for files (with the rules of the
// options on top), in the text's line ends: what the text encodings must
// give.
inline std::u16string TextResult(const std::u16string& engineView, int32_t width, bool crlf,
                                 const Policy& policy = kFilePolicy) {
  return TextLineEnds(Reshape(engineView, width, policy), crlf);
}

}  // namespace kamiori::testing
