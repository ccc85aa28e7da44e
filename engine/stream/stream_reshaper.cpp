#include "kamiori/stream_reshaper.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/stream/carried_input.h"
#include "kamiori/run_until_stuck.h"

namespace kamiori {
namespace {

constexpr unsigned long long kNoEnd = std::numeric_limits<unsigned long long>::max();
// Units of the prefix kept in memory before it goes to a temporary file.
constexpr size_t kSpoolMemoryUnits = size_t{1} << 18;
// Units handed to one call of the reshaper at most, which bounds the room
// its output needs whatever the size of the pieces written.
constexpr size_t kSliceUnits = size_t{1} << 16;
constexpr char16_t kLineBreak[] = {u'\r', u'\n'};

}  // namespace

StreamReshaper::StreamReshaper(int32_t width, UnitSink& sink, Policy policy)
    : sink_(sink), reshaper_(width, policy), phase_(Phase::kRange), end_(kNoEnd) {}

StreamReshaper::StreamReshaper(int32_t width, long long start, long long end,
                               UnitSink& sink, Policy policy)
    : StreamReshaper(width, sink, policy) {
  // The text's size is not known yet: only its start clamps the range here.
  const ClampedRange range = ClampRange(start, end, kNoEnd);
  if (!range.Empty()) {
    phase_ = Phase::kPrefix;
    start_ = range.start;
    end_ = range.end;
  }
}

StreamReshaper::~StreamReshaper() {
  if (spoolFile_) std::fclose(spoolFile_);
}

void StreamReshaper::Write(const char16_t* units, size_t n) {
  while (n > 0) {
    size_t take = n;
    switch (phase_) {
      case Phase::kPrefix:
        take = static_cast<size_t>(std::min<unsigned long long>(n, start_ - position_));
        Spool(units, take);
        if (take < n) {
          // The range has a unit: the prefix stands as it is, on lines of its own.
          Unspool([this](const char16_t* u, size_t k) { sink_.Put(u, k); });
          sink_.Put(kLineBreak, 2);
          phase_ = Phase::kRange;
        }
        break;
      case Phase::kRange:
        take = static_cast<size_t>(std::min<unsigned long long>(n, end_ - position_));
        Feed(units, take);
        if (position_ + take == end_) EndRange();
        break;
      case Phase::kTail:
        sink_.Put(units, n);
        break;
      case Phase::kDone:
        throw std::logic_error("StreamReshaper: text written after Finish");
    }
    position_ += take;
    units += take;
    n -= take;
  }
}

void StreamReshaper::Finish() {
  switch (phase_) {
    case Phase::kPrefix:
      // The text ended before the range began: the range is empty.
      Unspool([this](const char16_t* u, size_t k) { Feed(u, k); });
      EndRange();
      break;
    case Phase::kRange:
      EndRange();
      break;
    case Phase::kTail:
    case Phase::kDone:
      break;
  }
  phase_ = Phase::kDone;
}

void StreamReshaper::Spool(const char16_t* units, size_t n) {
  if (spool_.size() + n > kSpoolMemoryUnits && !spool_.empty()) {
    if (!spoolFile_) spoolFile_ = std::tmpfile();
    if (!spoolFile_ ||
        std::fwrite(spool_.data(), sizeof(char16_t), spool_.size(), spoolFile_) != spool_.size()) {
      throw std::runtime_error("cannot hold the text before the range in a temporary file");
    }
    spool_.clear();
  }
  spool_.insert(spool_.end(), units, units + n);
}

template <typename Take>
void StreamReshaper::Unspool(Take take) {
  if (spoolFile_) {
    std::rewind(spoolFile_);
    std::vector<char16_t> block(kSliceUnits);
    size_t got;
    while ((got = std::fread(block.data(), sizeof(char16_t), block.size(), spoolFile_)) > 0) {
      take(block.data(), got);
    }
    if (std::ferror(spoolFile_)) {
      throw std::runtime_error("cannot read back the text before the range");
    }
    std::fclose(spoolFile_);
    spoolFile_ = nullptr;
  }
  if (!spool_.empty()) take(spool_.data(), spool_.size());
  std::vector<char16_t>().swap(spool_);
}

// Runs the reshaper over the held units and then straight over the caller's
// units, so that only the few units it leaves unconsumed are copied.
void StreamReshaper::Feed(const char16_t* units, size_t n) {
  const size_t lookAhead = reshaper_.LookAhead();
  // A slice leaves the reshaper more than its look-ahead to work on.
  const size_t slice = std::max(kSliceUnits, 2 * lookAhead);
  // Enough new units for the reshaper to get past all the held ones.
  ConsumeCarried(pending_, units, n, false, lookAhead + 1, [&](const char16_t* in, size_t k, bool) {
    size_t consumed = 0;
    while (k - consumed > slice) consumed += Run(in + consumed, slice);
    return k - consumed > lookAhead ? consumed + Run(in + consumed, k - consumed) : consumed;
  });
}

void StreamReshaper::EndRange() {
  Run(pending_.data(), pending_.size(), true);
  pending_.clear();
  phase_ = Phase::kTail;
}

size_t StreamReshaper::Run(const char16_t* units, size_t n, bool last) {
  const size_t room = std::max(MaxOutputUnits(n), 2 * reshaper_.LineRoom());
  if (out_.size() < room) out_.resize(room);
  return RunUntilStuck(reshaper_, units, n, last, out_.data(), out_.size(),
                       [this](const char16_t* out, size_t written) { sink_.Put(out, written); });
}

}  // namespace kamiori
