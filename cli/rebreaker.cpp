#include "cli/rebreaker.h"

#include <algorithm>

#include "cli/decoder.h"
#include "cli/unit_rebreaker.h"
#include "cli/utf8_rebreaker.h"
#include "engine/utf8_reshaper.h"

namespace kamiori::cli {

std::unique_ptr<Rebreaker> MakeRebreaker(const Options& options, const TextFormat& format, ByteSink& output) {
  // A range is counted in UTF-16 units, so only the units know where it is;
  // the rules beyond the window's run on units only.
  if (format.encoding == Encoding::kUtf8 && !options.range && !options.rules.PlansLines()) {
    return std::make_unique<Utf8Rebreaker>(options.width, format.crlf, output);
  }
  return std::make_unique<UnitRebreaker>(options, format, output);
}

size_t MaxCarry(int32_t width) {
  return std::max(Utf8Reshaper(width, false).LookAhead() + 3, Decoder::kMaxCarry);
}

}  // namespace kamiori::cli
