// Line breaks of the result in the text encodings. The engine ends every
// line with CR LF; the output ends lines with LF, or with CR LF when asked.
// The engine also ends a text that ends with a line break (or with a closing
// mark hung on its last line) with an empty line; the output instead ends
// with exactly one line break: the run of breaks at its very end is written
// as one.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/stream_reshaper.h"

namespace kamiori::cli {

class LineBreakWriter : public UnitSink {
 public:
  LineBreakWriter(bool crlf, UnitSink& next);
  void Put(const char16_t* units, size_t n) override;
  // The result has ended: writes the final line break.
  void Finish();

 private:
  void PutBreaks(unsigned long long count);
  void Flush();

  bool crlf_;
  UnitSink& next_;
  bool heldCr_ = false;  // a CR whose next unit has not come yet
  unsigned long long heldBreaks_ = 0;  // breaks not yet known to be final
  std::vector<char16_t> units_;
};

}  // namespace kamiori::cli
