// Checked code page 932 bytes as the reshaping rules see them
// (engine/rules/line_rules.h): the form of the text that is re-broken straight
// on its bytes, so that the result keeps the input's own codes (a character
// with two codes, such as 87 90 and 81 E0, keeps the one it has).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/encoding/cp932_check.h"
#include "engine/encoding/cp932_plain_run.h"
#include "engine/encoding/cp932_tables.h"
#include "engine/encoding/unit_info.h"
#include "engine/forms/byte_text.h"
#include "engine/forms/text_form.h"
#include "kamiori/policy.h"

namespace kamiori {

// The width of every character of code page 932 by a measure other than
// the CP932 one: 0 for a line break's bytes and for what takes no width.
struct Cp932Widths {
  static constexpr uint8_t kLeadByte = 0xFF;  // in `single`: look in `pair`
  const uint8_t* single;  // 256 entries, by byte
  const uint8_t* pair;    // 65,536 entries, by PairIndex
};

const Cp932Widths& Cp932WidthsBy(const Policy& policy);

// A character is one UTF-16 unit, as the decoder makes it, and takes one or
// two bytes; a line break (LF, or CR LF) is one character that stands for
// the engine's CR LF.
class Cp932Text : public AsciiCompatibleForm<Cp932Text> {
 public:
  static constexpr bool kCopiesRuns = kHasCp932PlainRuns;
  // A unit takes at most two bytes, an LF two units (CR LF).
  static constexpr size_t kElementsPerUnit = 2;
  // A CR or a lead byte in the last two bytes waits for what follows it, and
  // so does every character there, to keep the look-ahead the same whatever
  // the block's end cuts.
  static constexpr ptrdiff_t kHeldBack = 2;

  explicit Cp932Text(bool crlf) : AsciiCompatibleForm(crlf), info_(Cp932Info()) {}

  // The encoding's one check, which the bytes must pass first.
  static TextCheck Check(const In* in, size_t n, bool last) { return CheckCp932(in, n, last); }

  uint8_t Copy(const In*& p, Out*& o) const {
    const uint8_t b0 = p[0];
    const uint8_t single = info_.single[b0];
    if (single & Cp932CharInfo::kLeadByte) {
      const uint8_t info = info_.pair[Cp932CharInfo::PairIndex(p)];
      o[0] = b0;
      o[1] = p[1];
      o += 2;
      p += 2;
      return info;
    }
    if (b0 != '\n' && b0 != '\r') {
      *o++ = b0;
      ++p;
      return single;
    }
    const ByteChar c = LineBreakAt(p);
    p += c.length;
    if (c.info & kUnitLineBreak) {
      o += PutPackedLineBreak(o, lineBreak_);
    } else {
      *o++ = b0;
    }
    return c.info;
  }

  // Passes over the characters ahead, before `end`, that are at most
  // `budget` wide together: by the CP932 measure, which counts their bytes,
  // the plain ones sixteen bytes at a time; by another, one at a time with a
  // table of their widths, up to a line break or one that takes no width.
  static Skipped SkipPlain(const In* p, const In* end, int32_t budget, const Policy& policy, const uint8_t*) {
    const In* q = p;
#if defined(__SSE2__)
    if (policy.measure == Measure::kCp932) {
      Out* none = nullptr;
      int32_t left = budget;
      Runs<false>(q, end, none, left);
      return {q, budget - left};
    }
#endif
    if (policy.measure == Measure::kCp932) return {p, 0};
    const Cp932Widths& widths = Cp932WidthsBy(policy);
    // 1 <= width <= left: one unsigned comparison.
    const int32_t most = std::max(budget, 0);
    uint32_t left = static_cast<uint32_t>(most);
    // One character by the table; false where the line or the text stops.
    const auto passOne = [&] {
      const uint8_t single = widths.single[*q];
      const bool lead = single == Cp932Widths::kLeadByte;
      if (lead && end - q < 2) return false;
      const uint32_t width = lead ? widths.pair[Cp932CharInfo::PairIndex(q)] : single;
      if (width - 1 >= left) return false;
      left -= width;
      q += lead ? 2 : 1;
      return true;
    };
#if defined(__SSE2__)
    // In columns nearly every character of Japanese text is as wide as its
    // bytes: those go sixteen bytes at a time, the others one by one.
    if (policy.measure == Measure::kColumns) {
      for (;;) {
        int32_t budgetLeft = static_cast<int32_t>(left);
        Out* none = nullptr;
        Runs<false, Cp932Plain::kColumns>(q, end, none, budgetLeft);
        left = static_cast<uint32_t>(budgetLeft);
        if (end - q <= 17) break;
        if (!passOne()) return {q, most - static_cast<int32_t>(left)};
      }
    }
#endif
    while (q < end && passOne()) {
    }
    return {q, most - static_cast<int32_t>(left)};
  }

  // A byte that is no lead byte ends a character, whatever it is; the lead
  // bytes after it, read in pairs, tell whether x is the second byte of one.
  const In* CharStart(const In* from, const In* x) const {
    const In* q = x;
    while (q > from && (info_.single[q[-1]] & Cp932CharInfo::kLeadByte)) --q;
    return (x - q) % 2 != 0 ? x - 1 : x;
  }

  PlanChar Scan(const In* p, const In* end) const {
    const uint8_t b0 = p[0];
    if (info_.single[b0] & Cp932CharInfo::kLeadByte) {
      return {2, 1, info_.pairUnit[Cp932CharInfo::PairIndex(p)], false};
    }
    if (b0 == '\n') return {1, 2, b0, true};
    if (b0 == '\r' && p + 1 < end && p[1] == '\n') return {2, 2, b0, true};
    return {1, 1, info_.singleUnit[b0], false};
  }
 private:
  friend AsciiCompatibleForm;

#if defined(__SSE2__)
  // The plain characters ahead that count at most `budget` bytes together,
  // sixteen bytes at a time (seventeen when a lead byte comes last), copied
  // when kCopies; the budget left.
  template <bool kCopies, Cp932Plain kPlain = Cp932Plain::kBytes>
  static void Runs(const In*& p, const In* halt, Out*& o, int32_t& budget) {
    const In* q = p;
    Out* w = o;
    // p[0, 17) is read and written; q stays before halt, where the rules go
    // on with one character.
    while (budget > 0 && halt - q > 17) {
      const PlainRun run = FindCp932PlainRun<kPlain>(q, budget);
      if constexpr (kCopies) {
        plain_run_detail::Store(w, plain_run_detail::Load(q));
        w[16] = q[16];
        w += run.bytes;
      }
      q += run.bytes;
      budget -= run.units;
      if (!run.whole) break;
    }
    p = q;
    if constexpr (kCopies) o = w;
  }
#endif

  ByteChar Decode(const In* p) const {
    const uint8_t b0 = p[0];
    const uint8_t single = info_.single[b0];
    if (single & Cp932CharInfo::kLeadByte) return {2, info_.pair[Cp932CharInfo::PairIndex(p)]};
    if (b0 == '\n' || b0 == '\r') return LineBreakAt(p);
    return {1, single};
  }

  const Cp932CharInfo& info_;
};

}  // namespace kamiori
