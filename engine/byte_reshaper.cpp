#include "engine/byte_reshaper.h"

#include "engine/cp932_check.h"
#include "engine/cp932_text.h"
#include "engine/planned_lines.h"
#include "engine/reshaper_rules.h"
#include "engine/utf8_check.h"
#include "engine/utf8_text.h"

namespace kamiori {

TextCheck CheckText(ByteEncoding encoding, const uint8_t* in, size_t n, bool last) {
  return encoding == ByteEncoding::kCp932 ? CheckCp932(in, n, last) : CheckUtf8(in, n, last);
}

ByteReshaper::ByteReshaper(ByteEncoding encoding, int32_t width, bool crlf, Policy policy)
    : encoding_(encoding), width_(width), crlf_(crlf), reshaper_(width, policy) {}

ByteReshaper::ByteReshaper(ByteEncoding encoding, int32_t width, bool crlf, const Reshaper& state)
    : encoding_(encoding), width_(width), crlf_(crlf), reshaper_(state) {}

ByteReshaper ByteReshaper::InsideLine(ByteEncoding encoding, int32_t width, bool crlf, int32_t limit,
                                      Policy policy) {
  return ByteReshaper(encoding, width, crlf, Reshaper::InsideLine(width, limit, policy));
}

namespace {

template <typename Text>
Reshaper::Progress RunForm(Reshaper& reshaper, Text text, const uint8_t* in, size_t n, bool last, uint8_t* out,
                           size_t room, size_t until = SIZE_MAX) {
  if (reshaper.PlansLines()) return reshaper.PlanText(text, in, n, last, out, room, until);
  return reshaper.RunText(text, in, n, last, out, until);
}

template <typename Text>
size_t LookAheadOf(const Reshaper& reshaper, int32_t width) {
  return reshaper.PlansLines() ? PlannedReachOf<Text>(width) : Text::Reach(width);
}

}  // namespace

ByteReshaper::Progress ByteReshaper::Run(const uint8_t* in, size_t n, bool last, uint8_t* out, size_t room) {
  const Reshaper::Progress progress = encoding_ == ByteEncoding::kCp932
                                          ? RunForm(reshaper_, Cp932Text(crlf_), in, n, last, out, room)
                                          : RunForm(reshaper_, Utf8Text(crlf_), in, n, last, out, room);
  return {progress.consumed, progress.written};
}

ByteReshaper::Progress ByteReshaper::RunUntil(const uint8_t* in, size_t n, size_t until, uint8_t* out) {
  const Reshaper::Progress progress =
      encoding_ == ByteEncoding::kCp932 ? RunForm(reshaper_, Cp932Text(crlf_), in, n, false, out, SIZE_MAX, until)
                                        : RunForm(reshaper_, Utf8Text(crlf_), in, n, false, out, SIZE_MAX, until);
  return {progress.consumed, progress.written};
}

size_t ByteReshaper::LookAhead() const {
  return encoding_ == ByteEncoding::kCp932 ? LookAheadOf<Cp932Text>(reshaper_, width_)
                                           : LookAheadOf<Utf8Text>(reshaper_, width_);
}

size_t ByteReshaper::LineRoom() const {
  if (!reshaper_.PlansLines()) return 0;
  return encoding_ == ByteEncoding::kCp932 ? PlannedLineRoomOf<Cp932Text>(width_) : PlannedLineRoomOf<Utf8Text>(width_);
}

}  // namespace kamiori
