/*
 * Take drives a chain in which the reshaper has the encoder as its sink and the encoder has the
 * output.
 */
#include "cli/unit_rebreaker.h"

#include "cli/input.h"

namespace kamiori::cli {
namespace {

StreamReshaper MakeReshaper(const Options& options, Encoding encoding, UnitSink& sink) {
  if (options.range) {
    return StreamReshaper(options.width, options.range->start, options.range->end, sink,
                          RulesFor(options, encoding));
  }
  return StreamReshaper(options.width, sink, RulesFor(options, encoding));
}

}  // namespace

// The reshaper is given encoder_, which must therefore be declared before it.
UnitRebreaker::UnitRebreaker(const Options& options, const TextFormat& format, ByteSink& output)
    : decoder_(MakeDecoder(format.encoding)),
      encoder_({format.encoding, format.crlf, options.bestFit, InputName(options.input)}, output),
      reshaper_(MakeReshaper(options, format.encoding, encoder_)) {}

Rebreaker::Progress UnitRebreaker::Take(const uint8_t* in, size_t n, bool last,
                                        const std::function<void()>& meanwhile) {
  // Grows only, so later blocks reuse the space.
  if (units_.size() < Decoder::MaxUnits(n)) units_.resize(Decoder::MaxUnits(n));
  const DecodeResult decoded = decoder_->Decode(in, n, last, units_.data());
  // Units decoded ahead of a fault are still passed on before the fault is returned.
  reshaper_.Write(units_.data(), decoded.written);
  if (!decoded.ok) return {decoded.errorAt, decoded.problem};
  meanwhile();
  if (last) {
    // The reshaper finishes first, as it may still hand units to the encoder.
    reshaper_.Finish();
    encoder_.Finish();
  }
  return {decoded.consumed, nullptr};
}

}  // namespace kamiori::cli
