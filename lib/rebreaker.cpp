/*
 * Chooses and builds the rebreaker for a text's format, and works out the settings and the buffer
 * room it needs. NeedsUnits is the test to make before MakeByteRebreaker.
 */
#include "lib/rebreaker.h"

#include <algorithm>

#include "lib/byte_rebreaker.h"
#include "lib/reflow_rebreaker.h"
#include "kamiori/byte_reshaper.h"

namespace kamiori {

// Starts from the policy that fits the encoding and overwrites it field by field. A rule added to
// the options has no effect until it is copied here too.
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
  return policy;
}

bool NeedsUnits(const Options& options, const TextFormat& format) {
  return options.range.has_value() || !BytesOf(format.encoding);
}

std::unique_ptr<Rebreaker> MakeByteRebreaker(const Options& options, const TextFormat& format, ByteSink& output,
                                             Threads threads) {
  // BytesOf is empty for an encoding without a byte form, and dereferencing it then is undefined.
  const ByteEncoding bytes = *BytesOf(format.encoding);
  const Policy rules = RulesFor(options, format.encoding);
  if (options.reflow) return std::make_unique<ReflowRebreaker>(bytes, options.width, format.crlf, rules, output, threads);
  return std::make_unique<ByteRebreaker>(bytes, options.width, format.crlf, rules, output, threads);
}

// Takes the largest value over the encodings, so callers can size buffers before the format is
// known: look-aheads of 100 and 120 would give 123.
size_t MaxCarry(int32_t width) {
  // The furthest look-ahead of the forms on bytes, with planned lines; a
  // character cut short by a block's end leaves at most 3 more bytes.
  Policy planned;
  planned.fit = true;
  planned.indent = true;
  planned.words = true;
  size_t carry = 0;
  for (const ByteEncoding encoding : kByteEncodings) {
    carry = std::max(carry, ByteReshaper(encoding, width, false, planned).LookAhead() + 3);
  }
  return carry;
}

}  // namespace kamiori
