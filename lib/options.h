// The options of a re-break, as the command line names them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/encoding.h"
#include "kamiori/reshaper.h"

namespace kamiori {

struct UnitRange {
  long long start;
  long long end;
};

enum class LineEnds {
  kAsInput,  // as the input's first line break; LF when it has none
  kLf,
  kCrLf,
};

struct Options {
  int32_t width = 50;
  std::optional<UnitRange> range;
  // Nothing: named by the input's byte order mark, else UTF-8. kRaw with --raw.
  std::optional<Encoding> encoding;
  LineEnds lineEnds = LineEnds::kAsInput;
  bool bestFit = false;
  // Each paragraph's lines joined before they are broken again (implies the
  // rules' indent and words).
  bool reflow = false;
  // --fit, --kinsoku, --words, --phrases, --pad, --measure, --ambiguous, --indent: the rules
  // beyond the window's (the edges of the text are the encoding's).
  Policy rules;
  std::string input = "-";  // "-" is standard input
  std::string output;       // empty: standard output
};

}  // namespace kamiori
