#include "cli/rebreaker.h"

#include <algorithm>

#include "cli/decoder.h"
#include "cli/unit_rebreaker.h"
#include "cli/byte_rebreaker.h"
#include "engine/byte_reshaper.h"

namespace kamiori::cli {

std::unique_ptr<Rebreaker> MakeRebreaker(const Options& options, const TextFormat& format, ByteSink& output) {
  // A range is counted in UTF-16 units, so only the units know where it is;
  // the rules beyond the window's run on units only.
  if (!options.range && !options.rules.PlansLines()) {
    if (format.encoding == Encoding::kUtf8) {
      return std::make_unique<ByteRebreaker>(ByteEncoding::kUtf8, options.width, format.crlf, output);
    }
    if (format.encoding == Encoding::kCp932) {
      return std::make_unique<ByteRebreaker>(ByteEncoding::kCp932, options.width, format.crlf, output);
    }
  }
  return std::make_unique<UnitRebreaker>(options, format, output);
}

size_t MaxCarry(int32_t width) {
  // UTF-8 looks furthest ahead; a character cut short by a block's end
  // leaves at most 3 more bytes.
  return std::max(ByteReshaper(ByteEncoding::kUtf8, width, false).LookAhead() + 3, Decoder::kMaxCarry);
}

}  // namespace kamiori::cli
