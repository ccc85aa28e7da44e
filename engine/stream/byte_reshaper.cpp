/*
 * Runs the line rules over bytes, which may come in pieces. Each call has WithByteForm pick the
 * text form for the encoding and crlf setting, while the Reshaper keeps the line state from one
 * call to the next.
 */
#include "kamiori/byte_reshaper.h"

#include <type_traits>

#include "engine/forms/byte_forms.h"
#include "engine/rules/run_text.h"

namespace kamiori {

ByteReshaper::ByteReshaper(ByteEncoding encoding, int32_t width, bool crlf, Policy policy)
    : encoding_(encoding), width_(width), crlf_(crlf), reshaper_(width, policy) {}

ByteReshaper::ByteReshaper(ByteEncoding encoding, int32_t width, bool crlf, const Reshaper& state)
    : encoding_(encoding), width_(width), crlf_(crlf), reshaper_(state) {}

// The limit is used by the window's rules alone: with planned lines the state begins at a line
// start instead.
ByteReshaper ByteReshaper::InsideLine(ByteEncoding encoding, int32_t width, bool crlf, int32_t limit,
                                      Policy policy) {
  return ByteReshaper(encoding, width, crlf, Reshaper::InsideLine(width, limit, policy));
}

ByteReshaper::Progress ByteReshaper::Run(const uint8_t* in, size_t n, bool last, uint8_t* out, size_t room) {
  const Reshaper::Progress progress =
      WithByteForm(encoding_, crlf_, [&](auto& text) { return reshaper_.RunText(text, in, n, last, out, room); });
  return {progress.consumed, progress.written};
}

ByteReshaper::Progress ByteReshaper::RunUntil(const uint8_t* in, size_t n, size_t until, uint8_t* out,
                                              size_t room) {
  // Passes last as false, so the end of the text can be told only through Run.
  const Reshaper::Progress progress = WithByteForm(
      encoding_, crlf_, [&](auto& text) { return reshaper_.RunText(text, in, n, false, out, room, until); });
  return {progress.consumed, progress.written};
}

size_t ByteReshaper::LookAhead() const {
  // The form serves only for its type, which sets how many bytes a unit takes.
  return WithByteForm(encoding_, crlf_, [&](auto& text) { return reshaper_.LookAheadOf<std::decay_t<decltype(text)>>(); });
}

size_t ByteReshaper::LineRoom() const {
  // Gives 0 unless the policy plans lines.
  return WithByteForm(encoding_, crlf_, [&](auto& text) { return reshaper_.LineRoomOf<std::decay_t<decltype(text)>>(); });
}

}  // namespace kamiori
