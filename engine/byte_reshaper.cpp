/*
 * Applies one set of line-breaking rules to bytes in three encodings. WithText turns the encoding,
 * known only at run time, into a text type, and the Reshaper's templates are then instantiated for
 * that type. The Reshaper member carries the state of the text from one call to the next, while
 * the text object is made anew from `crlf_` on each call. CheckText and AfterLineFeed keep no
 * state.
 */
#include "engine/byte_reshaper.h"

#include <cstring>
#include <type_traits>

#include "engine/cp932_check.h"
#include "engine/cp932_text.h"
#include "engine/run_text.h"
#include "engine/utf16le_check.h"
#include "engine/utf16le_text.h"
#include "engine/utf8_check.h"
#include "engine/utf8_text.h"

namespace kamiori {
namespace {

// Calls run(text) with the form of the encoding.
template <typename Run>
auto WithText(ByteEncoding encoding, bool crlf, Run run) {
  switch (encoding) {
    case ByteEncoding::kCp932: {
      Cp932Text text(crlf);
      return run(text);
    }
    case ByteEncoding::kUtf16le: {
      Utf16leText text(crlf);
      return run(text);
    }
    // UTF-8 leaves the switch and is handled below it, so that every path returns a value.
    case ByteEncoding::kUtf8: break;
  }
  Utf8Text text(crlf);
  return run(text);
}

}  // namespace

TextCheck CheckText(ByteEncoding encoding, const uint8_t* in, size_t n, bool last) {
  switch (encoding) {
    case ByteEncoding::kCp932: return CheckCp932(in, n, last);
    case ByteEncoding::kUtf16le: return CheckUtf16le(in, n, last);
    case ByteEncoding::kUtf8: break;
  }
  return CheckUtf8(in, n, last);
}

// Returns the offset just past the first LF found, or 0 for none. The two cannot be confused,
// since even an LF at offset 0 gives 1 or 2.
size_t AfterLineFeed(ByteEncoding encoding, const uint8_t* in, size_t from, size_t to) {
  while (from < to) {
    const void* const found = std::memchr(in + from, '\n', to - from);
    if (!found) return 0;
    const size_t at = static_cast<size_t>(static_cast<const uint8_t*>(found) - in);
    if (encoding != ByteEncoding::kUtf16le) return at + 1;
    // In UTF-16LE a byte 0A is an LF only as the low byte of a unit whose high byte is 00. U+300A
    // is stored as 0A 30 and fails the second test; U+0A05 is stored as 05 0A and fails the first.
    // Offsets count from `in`, so `in` must point at the start of a unit.
    if (at % 2 == 0 && in[at + 1] == 0) return at + 2;
    from = at + 1;
  }
  return 0;
}

ByteReshaper::ByteReshaper(ByteEncoding encoding, int32_t width, bool crlf, Policy policy)
    : encoding_(encoding), width_(width), crlf_(crlf), reshaper_(width, policy) {}

ByteReshaper::ByteReshaper(ByteEncoding encoding, int32_t width, bool crlf, const Reshaper& state)
    : encoding_(encoding), width_(width), crlf_(crlf), reshaper_(state) {}

ByteReshaper ByteReshaper::InsideLine(ByteEncoding encoding, int32_t width, bool crlf, int32_t limit,
                                      Policy policy) {
  return ByteReshaper(encoding, width, crlf, Reshaper::InsideLine(width, limit, policy));
}

ByteReshaper::Progress ByteReshaper::Run(const uint8_t* in, size_t n, bool last, uint8_t* out, size_t room) {
  const Reshaper::Progress progress =
      WithText(encoding_, crlf_, [&](auto& text) { return reshaper_.RunText(text, in, n, last, out, room); });
  return {progress.consumed, progress.written};
}

ByteReshaper::Progress ByteReshaper::RunUntil(const uint8_t* in, size_t n, size_t until, uint8_t* out,
                                              size_t room) {
  // `last` is false because `until` is a place to pause, not the end of the text.
  const Reshaper::Progress progress = WithText(
      encoding_, crlf_, [&](auto& text) { return reshaper_.RunText(text, in, n, false, out, room, until); });
  return {progress.consumed, progress.written};
}

size_t ByteReshaper::LookAhead() const {
  // The text object serves here just to name its type; decay_t strips the reference that `auto&`
  // adds.
  return WithText(encoding_, crlf_, [&](auto& text) { return reshaper_.LookAheadOf<std::decay_t<decltype(text)>>(); });
}

size_t ByteReshaper::LineRoom() const {
  return WithText(encoding_, crlf_, [&](auto& text) { return reshaper_.LineRoomOf<std::decay_t<decltype(text)>>(); });
}

}  // namespace kamiori
