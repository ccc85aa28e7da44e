/*
 * Copies units through a buffer, but holds back a CR until its next unit is known and counts CR LF
 * pairs until some other unit proves that they are not the end. This state outlives a call of Put,
 * so a pair or a run of breaks may be split between calls; Finish must come last to settle it.
 */
#include "cli/line_breaks.h"

#include <algorithm>

namespace kamiori::cli {
namespace {

constexpr size_t kBufferUnits = size_t{1} << 16;

}  // namespace

LineBreakWriter::LineBreakWriter(bool crlf, UnitSink& next) : crlf_(crlf), next_(next) {
  units_.reserve(kBufferUnits + 2);
}

void LineBreakWriter::Put(const char16_t* units, size_t n) {
  const char16_t* p = units;
  const char16_t* const end = units + n;
  while (p != end) {
    const char16_t unit = *p++;
    if (heldCr_) {
      heldCr_ = false;
      if (unit == u'\n') {
        ++heldBreaks_;
        continue;
      }
      PutBreaks(heldBreaks_);
      heldBreaks_ = 0;
      units_.push_back(u'\r');  // a CR of the text without its LF
    }
    if (unit == u'\r') {
      heldCr_ = true;
      continue;
    }
    if (heldBreaks_) {
      PutBreaks(heldBreaks_);
      heldBreaks_ = 0;
    }
    units_.push_back(unit);
    if (units_.size() >= kBufferUnits) Flush();
  }
  Flush();
}

void LineBreakWriter::Finish() {
  if (heldCr_) {
    heldCr_ = false;
    // A lone CR at the end is text, so the breaks before it were not final and are written in
    // full.
    PutBreaks(heldBreaks_);
    heldBreaks_ = 0;
    units_.push_back(u'\r');
  }
  // "a" and three CR LF come out as "a" and one break.
  if (heldBreaks_) PutBreaks(1);
  heldBreaks_ = 0;
  Flush();
}

void LineBreakWriter::PutBreaks(unsigned long long count) {
  for (; count > 0; --count) {
    if (crlf_) units_.push_back(u'\r');
    units_.push_back(u'\n');
    if (units_.size() >= kBufferUnits) Flush();
  }
}

void LineBreakWriter::Flush() {
  next_.Put(units_.data(), units_.size());
  units_.clear();
}

}  // namespace kamiori::cli
