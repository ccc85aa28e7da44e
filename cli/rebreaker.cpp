#include "cli/rebreaker.h"

#include <algorithm>

#include "cli/decoder.h"
#include "cli/unit_rebreaker.h"
#include "cli/byte_rebreaker.h"
#include "cli/reflow_rebreaker.h"
#include "kamiori/byte_reshaper.h"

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
  policy.phrases = rules.phrases;
  policy.indent = rules.indent;
  policy.dropsBreakSpaces = rules.dropsBreakSpaces;
  return policy;
}

std::unique_ptr<Rebreaker> MakeRebreaker(const Options& options, const TextFormat& format, ByteSink& output) {
  // A range is counted in UTF-16 units, so only the units know where it is.
  // Raw units are the engine's own, read as the window reads them, unchecked.
  if (!options.range) {
    if (const std::optional<ByteEncoding> bytes = BytesOf(format.encoding)) {
      const Policy rules = RulesFor(options, format.encoding);
      if (options.reflow) return std::make_unique<ReflowRebreaker>(*bytes, options.width, format.crlf, rules, output);
      return std::make_unique<ByteRebreaker>(*bytes, options.width, format.crlf, rules, output);
    }
  }
  return std::make_unique<UnitRebreaker>(options, format, output);
}

size_t MaxCarry(int32_t width) {
  // The furthest look-ahead of the forms on bytes, with planned lines; a
  // character cut short by a block's end leaves at most 3 more bytes.
  Policy planned;
  planned.fit = true;
  planned.indent = true;
  size_t carry = Decoder::kMaxCarry;
  for (const ByteEncoding encoding : kByteEncodings) {
    carry = std::max(carry, ByteReshaper(encoding, width, false, planned).LookAhead() + 3);
  }
  return carry;
}

}  // namespace kamiori::cli
