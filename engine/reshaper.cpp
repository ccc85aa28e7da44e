#include "engine/reshaper.h"

#include <algorithm>

#include "engine/run_planned.h"
#include "engine/run_text.h"
#include "engine/unit_info.h"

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

// The engine's own form: UTF-16 units, one character each; a surrogate pair
// is two characters that the rules keep together.
class Utf16Text {
 public:
  using In = char16_t;
  using Out = char16_t;
  static constexpr bool kPairsAreUnits = true;
  static constexpr bool kCopiesRuns = false;
  static constexpr bool kSkipsPlain = false;
  static constexpr size_t kElementsPerUnit = 1;

  Utf16Text() : info_(UnitInfo()) {}

  static size_t Reach(int32_t window) { return static_cast<size_t>(window) + 5; }
  static const In* Stop(const In*, const In* end, bool) { return end; }
  uint8_t Info(const In* p) const { return info_[*p]; }
  uint8_t Copy(const In*& p, Out*& o) const {
    const char16_t unit = *p++;
    *o++ = unit;
    return info_[unit];
  }
  static void Skip(const In*& p) { ++p; }
  static bool IsLineFeed(const In* p) { return *p == u'\n'; }
  static bool FollowsLineFeed(const In* p) { return p[-1] == u'\n'; }
  static void PutLineBreak(Out*& o) {
    *o++ = u'\r';
    *o++ = u'\n';
  }
  // A surrogate pair is one character of a planned line; a CR LF is a line
  // break, a CR or an LF alone a character.
  static PlanChar Scan(const In* p, const In* end) {
    const char16_t unit = p[0];
    if (unit == u'\r' && p + 1 < end && p[1] == u'\n') return {2, 2, unit, true};
    if (unit >= 0xD800 && unit <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      return {2, 2, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (p[1] - 0xDC00u), false};
    }
    return {1, 1, unit, false};
  }
  static void PutPad(Out*& o, char16_t pad, int32_t n) { o = std::fill_n(o, n, pad); }

  bool DoubleByteAhead(const In* p, const In* end, int32_t window) const {
    const In* const scanEnd = p + std::min(static_cast<ptrdiff_t>(window), end - p);
    for (; p != scanEnd; ++p) {
      if (info_[*p] & kUnitDoubleByte) return true;
    }
    return false;
  }

 private:
  const uint8_t* const info_;
};

}  // namespace

size_t Reshaper::LookAhead() const { return LookAheadOf<Utf16Text>(); }

size_t Reshaper::LineRoom() const { return LineRoomOf<Utf16Text>(); }

Reshaper::Progress Reshaper::Run(const char16_t* in, size_t n, bool last, char16_t* out, size_t room) {
  Utf16Text text;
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
  const long long size = static_cast<long long>(text.size());
  start = std::clamp(start, 0LL, size);
  end = std::clamp(end, 0LL, size);
  if (end <= start) return Reshape(text, width, out);

  char16_t* o = std::copy(text.begin(), text.begin() + start, out);
  // The prefix always gets a line break of its own, so the range begins a line.
  *o++ = u'\r';
  *o++ = u'\n';
  o += Reshape(text.substr(start, end - start), width, o);
  // The range's last line ends with CR LF, so the tail begins a new line.
  o = std::copy(text.begin() + end, text.end(), o);
  return static_cast<size_t>(o - out);
}

std::u16string ReshapeRange(std::u16string_view text, int32_t width,
                            long long start, long long end) {
  std::u16string result(MaxOutputUnits(text.size()), u'\0');
  result.resize(ReshapeRange(text, width, start, end, result.data()));
  return result;
}

}  // namespace kamiori
