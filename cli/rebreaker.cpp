#include "cli/rebreaker.h"

#include <algorithm>

#include "cli/decoder.h"
#include "cli/unit_rebreaker.h"
#include "cli/byte_rebreaker.h"
#include "engine/byte_reshaper.h"

namespace kamiori::cli {

Policy RulesFor(const Options& options, Encoding encoding) {
  Policy policy = encoding == Encoding::kRaw ? kBoxPolicy : kFilePolicy;
  const Policy& rules = options.rules;
  policy.fit = rules.fit;
  policy.kinsoku = rules.kinsoku;
  policy.words = rules.words;
  policy.pad = rules.pad;
  policy.measure = rules.measure;
  policy.ambiguousWide = rules.ambiguousWide;
  return policy;
}

std::unique_ptr<Rebreaker> MakeRebreaker(const Options& options, const TextFormat& format, ByteSink& output) {
  // A range is counted in UTF-16 units, so only the units know where it is.
  if (!options.range) {
    const Policy rules = RulesFor(options, format.encoding);
    if (format.encoding == Encoding::kUtf8) {
      return std::make_unique<ByteRebreaker>(ByteEncoding::kUtf8, options.width, format.crlf, rules, output);
    }
    if (format.encoding == Encoding::kCp932) {
      return std::make_unique<ByteRebreaker>(ByteEncoding::kCp932, options.width, format.crlf, rules, output);
    }
  }
  return std::make_unique<UnitRebreaker>(options, format, output);
}

size_t MaxCarry(int32_t width) {
  // UTF-8 with planned lines looks furthest ahead; a character cut short by
  // a block's end leaves at most 3 more bytes.
  Policy planned;
  planned.fit = true;
  return std::max(ByteReshaper(ByteEncoding::kUtf8, width, false, planned).LookAhead() + 3, Decoder::kMaxCarry);
}

}  // namespace kamiori::cli
