#include "cli/unit_rebreaker.h"

namespace kamiori::cli {
namespace {

// The window's rules, unchanged, for the engine's own units; every line of a
// file kept for text.
Policy PolicyFor(Encoding encoding) { return encoding == Encoding::kRaw ? kBoxPolicy : kFilePolicy; }

StreamReshaper MakeReshaper(const Options& options, Encoding encoding, UnitSink& sink) {
  if (options.range) {
    return StreamReshaper(options.width, options.range->start, options.range->end, sink, PolicyFor(encoding));
  }
  return StreamReshaper(options.width, sink, PolicyFor(encoding));
}

}  // namespace

UnitRebreaker::UnitRebreaker(const Options& options, const TextFormat& format, ByteSink& output)
    : decoder_(MakeDecoder(format.encoding)),
      encoder_({format.encoding, format.crlf, options.bestFit}, output),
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
