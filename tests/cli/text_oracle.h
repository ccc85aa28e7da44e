// What the text encodings of the command line make of the engine's result,
// written down independently of the tool: the input's LF becomes the
// engine's CR LF, the result's CR LF becomes LF (or stays), and the breaks at
// the very end of the result are written as one.
#pragma once

#include <string>

#include "engine/reshaper.h"

namespace kamiori::testing {

inline std::u16string EngineView(const std::u16string& text) {
  std::u16string units;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) units += u'\r';
    units += text[i];
  }
  return units;
}

inline std::u16string TextResult(const std::u16string& result, bool crlf) {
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
  bool endsWithBreak = false;
  while (out.size() >= lineBreak.size() && out.compare(out.size() - lineBreak.size(), lineBreak.size(), lineBreak) == 0) {
    out.resize(out.size() - lineBreak.size());
    endsWithBreak = true;
  }
  if (endsWithBreak) out += lineBreak;
  return out;
}

}  // namespace kamiori::testing
