#include "kamiori/reshaper.h"

#include <algorithm>

#include "engine/rules/run_planned.h"
#include "engine/rules/run_text.h"
#include "engine/forms/unit_text.h"
#include "engine/encoding/unit_info.h"

namespace kamiori {

Reshaper::Reshaper(int32_t width, Policy policy) : width_(width), policy_(policy) {}

Reshaper Reshaper::InsideLine(int32_t width, int32_t limit, Policy policy) {
  Reshaper reshaper(width, policy);
  reshaper.anyLine_ = true;
  // Planned lines end at the text's line breaks: after one, a line begins.
  if (policy.PlansLines()) {
    reshaper.phase_ = Phase::kLineBegin;
    return reshaper;
  }
  reshaper.limit_ = limit;
  reshaper.column_ = 0;
  reshaper.lineEndsInBreak_ = true;
  reshaper.phase_ = Phase::kCopying;
  return reshaper;
}

namespace {

// The units' form as a type of this file alone: the rules made for it are
// then this file's alone, and the compiler builds the window's loop as it
// did when the form was defined here.
struct WindowUnits : UnitText {};

}  // namespace

size_t Reshaper::LookAhead() const { return LookAheadOf<WindowUnits>(); }

size_t Reshaper::LineRoom() const { return LineRoomOf<WindowUnits>(); }

Reshaper::Progress Reshaper::Run(const char16_t* in, size_t n, bool last, char16_t* out, size_t room) {
  WindowUnits text;
  return RunText(text, in, n, last, out, room);
}

size_t Reshape(std::u16string_view text, int32_t width, char16_t* out, Policy policy) {
  Reshaper reshaper(width, policy);
  return reshaper.Run(text.data(), text.size(), true, out).written;
}

std::u16string Reshape(std::u16string_view text, int32_t width, Policy policy) {
  if (!policy.PlansLines()) {
    std::u16string result(MaxOutputUnits(text.size()), u'\0');
    result.resize(Reshape(text, width, result.data(), policy));
    return result;
  }
  // Padding has no bound in the text's length: the result grows as it comes.
  Reshaper reshaper(width, policy);
  std::u16string result, room(std::max(MaxOutputUnits(text.size()), 2 * reshaper.LineRoom()), u'\0');
  size_t done = 0;
  while (!reshaper.Finished()) {
    const Reshaper::Progress progress = reshaper.Run(text.data() + done, text.size() - done, true, room.data(), room.size());
    result.append(room, 0, progress.written);
    done += progress.consumed;
  }
  return result;
}

size_t ReshapeRange(std::u16string_view text, int32_t width, long long start,
                    long long end, char16_t* out) {
  const ClampedRange range = ClampRange(start, end, text.size());
  if (range.Empty()) return Reshape(text, width, out);
  // Within the text, so within a size_t.
  const size_t from = static_cast<size_t>(range.start), to = static_cast<size_t>(range.end);

  char16_t* o = std::copy(text.begin(), text.begin() + from, out);
  // The prefix always gets a line break of its own, so the range begins a line.
  *o++ = u'\r';
  *o++ = u'\n';
  o += Reshape(text.substr(from, to - from), width, o);
  // The range's last line ends with CR LF, so the tail begins a new line.
  o = std::copy(text.begin() + to, text.end(), o);
  return static_cast<size_t>(o - out);
}

std::u16string ReshapeRange(std::u16string_view text, int32_t width,
                            long long start, long long end) {
  std::u16string result(MaxOutputUnits(text.size()), u'\0');
  result.resize(ReshapeRange(text, width, start, end, result.data()));
  return result;
}

}  // namespace kamiori
