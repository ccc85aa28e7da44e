#include "cli/unit_rebreaker.h"

#include "cli/input.h"

namespace kamiori::cli {
namespace {

// The window's edges for the engine's own units, every line of a file kept
// for text; with the options' rules on top.
Policy PolicyFor(const Options& options, Encoding encoding) {
  Policy policy = options.rules;
  const Policy& edges = encoding == Encoding::kRaw ? kBoxPolicy : kFilePolicy;
  policy.keepsFirstBreak = edges.keepsFirstBreak;
  policy.dropsEmptyLastLine = edges.dropsEmptyLastLine;
  policy.endsLineAfterMark = edges.endsLineAfterMark;
  policy.keepsMarkAfterBreak = edges.keepsMarkAfterBreak;
  policy.keepsLoneCr = edges.keepsLoneCr;
  return policy;
}

StreamReshaper MakeReshaper(const Options& options, Encoding encoding, UnitSink& sink) {
  if (options.range) {
    return StreamReshaper(options.width, options.range->start, options.range->end, sink,
                          PolicyFor(options, encoding));
  }
  return StreamReshaper(options.width, sink, PolicyFor(options, encoding));
}

}  // namespace

UnitRebreaker::UnitRebreaker(const Options& options, const TextFormat& format, ByteSink& output)
    : decoder_(MakeDecoder(format.encoding)),
      encoder_({format.encoding, format.crlf, options.bestFit, InputName(options.input)}, output),
      reshaper_(MakeReshaper(options, format.encoding, encoder_)) {}

Rebreaker::Progress UnitRebreaker::Take(const uint8_t* in, size_t n, bool last,
                                        const std::function<void()>& meanwhile) {
  if (units_.size() < Decoder::MaxUnits(n)) units_.resize(Decoder::MaxUnits(n));
  const DecodeResult decoded = decoder_->Decode(in, n, last, units_.data());
  reshaper_.Write(units_.data(), decoded.written);
  if (!decoded.ok) return {decoded.errorAt, decoded.problem};
  meanwhile();
  if (last) {
    reshaper_.Finish();
    encoder_.Finish();
  }
  return {decoded.consumed, nullptr};
}

}  // namespace kamiori::cli
