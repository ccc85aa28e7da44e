#include "engine/reshaper.h"

#include <algorithm>

#include "engine/unit_info.h"

namespace kamiori {

static_assert(kUnitDoubleByte == 1, "the copy loop adds the flag as a number");

Reshaper::Reshaper(int32_t width) : width_(width) {}

// One output line, in the order the rules are applied:
//  1. a CR (and the LF after it) at the start of a line is absorbed into the
//     break that ended the previous line;
//  2. a closing mark that would begin the line is hung on the previous line,
//     before that line's CR LF (which is therefore written late);
//  3. the byte limit is the width, or width - 1 when a double-byte unit lies
//     in the scan window: the previous line's limit, or the width on the
//     first line;
//  4. units are copied while the column is below the limit. A double-byte
//     unit counts 2, or 1 when its turn comes on the last byte; a copied CR
//     leaves the column at -1 so that its LF brings it back to 0: a line
//     break inside a line costs nothing and restarts the count;
//  5. a line that stops right after a high surrogate takes the low one too,
//     then ends with CR LF.
Reshaper::Progress Reshaper::Run(const char16_t* in, size_t n, bool last,
                                 char16_t* out) {
  const uint8_t* const info = UnitInfo();
  const char16_t* p = in;
  const char16_t* const end = in + n;
  char16_t* o = out;

  for (;;) {
    if (phase_ == Phase::kDone) break;

    if (phase_ == Phase::kLineStart) {
      if (p == end) {
        if (!last) break;
        if (eolPending_) {
          *o++ = u'\r';
          *o++ = u'\n';
          eolPending_ = false;
        }
        phase_ = Phase::kDone;
        break;
      }
      const int32_t window = limit_ != 0 ? limit_ : width_;
      // A CR, its LF and a mark, then the whole scan window must be in view.
      if (!last && static_cast<size_t>(end - p) < static_cast<size_t>(window) + 3) break;

      if (info[*p] & kUnitCarriageReturn) {
        ++p;
        if (p != end && *p == u'\n') ++p;
      }
      if (anyLine_ && p != end && (info[*p] & kUnitHangingMark)) *o++ = *p++;
      if (eolPending_) {
        *o++ = u'\r';
        *o++ = u'\n';
        eolPending_ = false;
      }

      int32_t limit = 1;
      if (width_ >= 2) {
        limit = width_;
        const char16_t* const scanEnd =
            p + std::min(static_cast<ptrdiff_t>(window), end - p);
        for (const char16_t* q = p; q != scanEnd; ++q) {
          if (info[*q] & kUnitDoubleByte) {
            limit = width_ - 1;
            break;
          }
        }
      }
      limit_ = limit;
      column_ = 0;
      phase_ = Phase::kCopying;
    }

    if (phase_ == Phase::kCopying) {
      const int32_t limit = limit_;
      int32_t column = column_;
      uint8_t lastInfo = 0;
      while (column < limit && p != end) {
        const char16_t unit = *p++;
        *o++ = unit;
        lastInfo = info[unit];
        // Arithmetic rather than a branch: double-byte and single-byte
        // units alternate unpredictably in mixed text.
        column += 1 + ((lastInfo & kUnitDoubleByte) & (column < limit - 1));
        if (lastInfo & kUnitCarriageReturn) column = -1;
      }
      column_ = column;
      if (column < limit) {
        if (!last) break;  // the line goes on in the next chunk
      } else if (lastInfo & kUnitHighSurrogate) {
        phase_ = Phase::kLineFull;
      }
    }

    if (phase_ == Phase::kLineFull) {
      if (p == end && !last) break;
      if (p != end && (info[*p] & kUnitLowSurrogate)) *o++ = *p++;
    }

    eolPending_ = true;
    anyLine_ = true;
    phase_ = Phase::kLineStart;
  }
  return {static_cast<size_t>(p - in), static_cast<size_t>(o - out)};
}

size_t Reshape(std::u16string_view text, int32_t width, char16_t* out) {
  Reshaper reshaper(width);
  return reshaper.Run(text.data(), text.size(), true, out).written;
}

std::u16string Reshape(std::u16string_view text, int32_t width) {
  std::u16string result(MaxOutputUnits(text.size()), u'\0');
  result.resize(Reshape(text, width, result.data()));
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
