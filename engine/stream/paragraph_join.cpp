#include "kamiori/paragraph_join.h"

#include <algorithm>

#include "engine/encoding/byte_scan.h"
#include "engine/forms/byte_forms.h"
#include "engine/planned/line_prefix.h"
#include "engine/stream/carried_input.h"
#include "engine/stream/line_look.h"

namespace kamiori {

struct ParagraphJoiner::State {
  // A line read: where it is, and what the join asks of it.
  struct ReadLine {
    uint64_t start;      // of its first byte, in the text
    uint32_t prefixEnd;  // its prefix's elements, which a join drops
    uint32_t quoteLevel;
    // The paragraph's rules join it to the line before (the same quote
    // level and indentation, or a list item's hanging indent; neither
    // standing alone).
    bool joinsPrevious;
    LineLook look;
  };

  uint64_t base = 0;  // where the bytes of the next call begin, in the text
  // What has been read of the lines ahead.
  bool readAny = false;
  uint64_t readAt = 0;  // the next line to read; unknown after a capped one, until it is joined
  bool readAtKnown = true;
  std::vector<ReadLine> ahead;  // read, not yet begun by the join; from aheadFrom on
  size_t aheadFrom = 0;
  // The paragraph of the last line read, by its prefix; not open after a
  // line of only its prefix, which nothing joins.
  bool open = false;
  bool list = false;
  uint32_t quoteLevel = 0;
  uint32_t indent = 0;
  // A list item's continuation lines: at least this many spaces after
  // the last quote mark (its own space too).
  uint32_t hanging = 0;
  bool standsAlone = false;  // the last line read: a table row, code or a signature's line
  // After a signature's separator (`-- `), up to the end of its quote
  // level, every line stands alone.
  bool signature = false;
  uint32_t signatureLevel = 0;
  // The last line read may count toward its quote level's wrap width,
  // should the next line go on with its paragraph.
  int32_t countsWidth = -1;
  // Lines read so far: how they space narrow characters beside Japanese
  // letters, which a join follows, and the writer's wrap width at each
  // quote level.
  EdgeCounts edges;
  int32_t wrapWidths[kLinePrefixChars + 1] = {};

  // The join: whether it has begun the text's first line, and the line it
  // is in.
  bool begun = false;
  ReadLine line{};
  // ASCII spaces read and not yet written: dropped if the line is joined.
  uint64_t heldSpaces = 0;
  // A line was joined, and its first character other than a space is to
  // come: a space goes before it when both it and lastCode are narrow.
  bool joining = false;
  char32_t lastCode = 0;  // the last character written other than a space
};

namespace {

using State = ParagraphJoiner::State;

// Spaces between the last quote mark and the text.
uint32_t TextColumn(const LinePrefix& prefix) { return prefix.indent + (prefix.lastMarkSpaced ? 1 : 0); }

void OpenParagraph(State& s, const LinePrefix& prefix, const Policy& measure) {
  s.open = !prefix.onlyPrefix;
  s.list = prefix.marker != ListMarkerKind::kNone;
  s.quoteLevel = prefix.quoteLevel;
  s.indent = prefix.indent;
  s.hanging = TextColumn(prefix) + static_cast<uint32_t>(ListMarkerWidth(prefix, measure));
}

// A list item's continuation lines are told by the spaces after the last
// quote mark, its own space too: `>・a` goes on as `>  b` (as --indent
// writes it), whose first space reads as the mark's own.
bool JoinsParagraph(const State& s, const LinePrefix& next) {
  if (!s.open || next.onlyPrefix || next.marker != ListMarkerKind::kNone || next.ideographicIndent) return false;
  if (next.quoteLevel != s.quoteLevel) return false;
  return s.list ? TextColumn(next) >= s.hanging : next.indent == s.indent;
}

// A join puts one space between two narrow characters, and between a narrow
// one and a Japanese letter where the text usually spaces them so.
bool SpaceAtJoin(char32_t before, char32_t after, const EdgeCounts& edges, const LineLookTables& tables) {
  const uint8_t a = CellClass(tables.Cell(before)), b = CellClass(tables.Cell(after));
  if (a & b & kJoinNarrow) return true;
  return line_look_detail::EdgeBits(a, b) != 0 && edges.UsuallySpaced();
}

// One call's view of the text: its bytes [in, end), which begin at s.base
// in the text.
template <ByteForm Form>
class JoinCall {
 public:
  JoinCall(const Form& form, State& s, const Policy& policy, const LineLookTables& tables, const uint8_t* in,
           const uint8_t* end, bool last)
      : form_(form), s_(s), policy_(policy), tables_(tables), in_(in), end_(end), last_(last) {}

  const uint8_t* At(uint64_t offset) const { return in_ + (offset - s_.base); }
  uint64_t OffsetOf(const uint8_t* p) const { return s_.base + static_cast<uint64_t>(p - in_); }

  // Reads the line at s.readAt, for what decides its joins and the wrap
  // width; false, with nothing changed, when the input does not reach far
  // enough yet.
  bool ReadOne() {
    State& s = s_;
    const uint8_t* const p = At(s.readAt);
    const LinePrefix prefix = ReadLinePrefix(form_, p, end_, last_);
    if (!prefix.decided) return false;
    const LineLook look = LookAtLine(form_, tables_, p, p + prefix.markerEnd, end_, last_);
    if (!look.decided) return false;
    // From a signature's separator to the end of its quote level, no line
    // is joined.
    if (s.signature && prefix.quoteLevel != s.signatureLevel) s.signature = false;
    if (look.separator && prefix.indent == 0 && prefix.marker == ListMarkerKind::kNone) {
      s.signature = true;
      s.signatureLevel = prefix.quoteLevel;
    }
    // A table row, code or a signature's line stands alone: nothing is
    // joined to it, and it is joined to nothing.
    const bool alone = look.tableRow || s.signature;
    const bool joins = s.readAny && !alone && !s.standsAlone && JoinsParagraph(s, prefix);
    if (joins) {
      // The line before goes on: a wrapper may have broken it.
      int32_t& wrap = s.wrapWidths[s.quoteLevel];
      wrap = std::max(wrap, s.countsWidth);
    } else {
      OpenParagraph(s, prefix, policy_);
    }
    s.countsWidth = look.breakable && !look.capped && !alone ? look.width : -1;
    s.standsAlone = alone;
    s.edges.spaced += look.edges.spaced;
    s.edges.unspaced += look.edges.unspaced;
    s.readAny = true;
    s.ahead.push_back({s.readAt, prefix.prefixEnd, prefix.quoteLevel, joins, look});
    if (look.capped) {
      s.readAtKnown = false;  // until the join reaches its end
    } else {
      s.readAt += look.length + look.breakLength;
    }
    return true;
  }

  // The line that begins at `start` is read, and the lines of its paragraph
  // after it up to kParagraphLookBytes past it, as far as they are known;
  // false when the input does not reach far enough yet.
  bool ReadAhead(uint64_t start) {
    State& s = s_;
    if (s.aheadFrom == s.ahead.size()) {
      s.ahead.clear();
      s.aheadFrom = 0;
      if (!s.readAtKnown) {
        s.readAt = start;
        s.readAtKnown = true;
      }
      if (!ReadOne()) return false;
    }
    for (;;) {
      const State::ReadLine& r = s.ahead.back();
      if (!r.joinsPrevious || r.look.capped || r.look.breakLength == 0 || s.readAt >= start + kParagraphLookBytes) {
        return true;
      }
      if (!ReadOne()) return false;
    }
  }

  // The next line read, which the join begins.
  State::ReadLine TakeNext() {
    State& s = s_;
    const State::ReadLine next = s.ahead[s.aheadFrom++];
    if (s.aheadFrom >= 256 && 2 * s.aheadFrom >= s.ahead.size()) {
      s.ahead.erase(s.ahead.begin(), s.ahead.begin() + static_cast<ptrdiff_t>(s.aheadFrom));
      s.aheadFrom = 0;
    }
    return next;
  }

  // The writer ended `line` early: with the first unit of `next` (and the
  // space a join would put between them) it is still narrower than its
  // quote level's wrap width by more than a full-width mark.
  bool EndedEarly(const State::ReadLine& line, const State::ReadLine& next) const {
    if (line.look.capped) return false;
    const int32_t space = SpaceAtJoin(line.look.lastCode, next.look.firstCode, s_.edges, tables_) ? 1 : 0;
    const int64_t joined = int64_t{line.look.width} + space + next.look.firstUnit + tables_.Width(U'、');
    return joined < s_.wrapWidths[line.quoteLevel];
  }

 private:
  const Form& form_;
  State& s_;
  const Policy& policy_;
  const LineLookTables& tables_;
  const uint8_t* const in_;
  const uint8_t* const end_;
  const bool last_;
};

// Writes n ASCII spaces in the text's encoding (a count that a 32-bit size
// may not hold, in parts).
void PutSpaces(std::string& out, uint64_t n, bool wide) {
  static const char kSpaces[] = "                                                                ";
  static const char kWideSpaces[] = " \0 \0 \0 \0 \0 \0 \0 \0 \0 \0 \0 \0 \0 \0 \0 \0";
  const size_t bytes = wide ? 2 : 1;
  const size_t most = wide ? sizeof kWideSpaces / 2 : sizeof kSpaces - 1;
  while (n != 0) {
    const size_t k = static_cast<size_t>(std::min<uint64_t>(n, most));
    out.append(wide ? kWideSpaces : kSpaces, k * bytes);
    n -= k;
  }
}

// The spaces held, but no more than ParagraphJoiner::kMostSpaces in a row.
void PutHeldSpaces(std::string& out, uint64_t n, bool wide) {
  PutSpaces(out, std::min<uint64_t>(n, ParagraphJoiner::kMostSpaces), wide);
}

template <ByteForm Form>
size_t JoinText(const Form& form, State& s, const Policy& policy, const LineLookTables& tables, const uint8_t* in,
                size_t n, bool last, std::string& out) {
  constexpr bool wide = Form::kSpaceLength == 2;  // UTF-16LE
  const uint8_t* p = in;
  const uint8_t* const end = in + n;
  JoinCall<Form> call(form, s, policy, tables, in, end, last);
  // Without `last`, a character that the form keeps back waits for the next
  // call: it may be cut, or a CR whose LF is to come.
  const uint8_t* const safe = Form::Stop(in, end, last);
  const auto append = [&out](const uint8_t* from, const uint8_t* to) {
    out.append(reinterpret_cast<const char*>(from), static_cast<size_t>(to - from));
  };
  // A line read whole is copied at once: all it holds but the spaces that
  // end it, which are held, and but the spaces that begin it when it is
  // joined, which go. It is shorter than kLineLookBytes, so no run of its
  // spaces is long enough to be cut.
  const auto copyLine = [&](const uint8_t* lineStart, const uint8_t* from) {
    const State::ReadLine& line = s.line;
    const uint8_t* const contentEnd =
        lineStart + line.look.length - size_t{line.look.trailingSpaces} * Form::kSpaceLength;
    if (s.joining) {
      while (from < contentEnd && Form::IsSpace(from)) from += Form::kSpaceLength;
      if (from < contentEnd) {
        if (SpaceAtJoin(s.lastCode, form.Scan(from, end).code, s.edges, tables)) PutSpaces(out, 1, wide);
        s.joining = false;
      }
    }
    if (from < contentEnd) {
      PutHeldSpaces(out, s.heldSpaces, wide);
      s.heldSpaces = 0;
      append(from, contentEnd);
      s.lastCode = form.Scan(form.CharStart(from, contentEnd - 1), end).code;
    }
    if (!s.joining) s.heldSpaces += line.look.trailingSpaces;
    return lineStart + line.look.length;
  };
  if (!s.begun) {
    if (!call.ReadAhead(s.base)) return 0;
    s.line = call.TakeNext();
    s.begun = true;
    if (!s.line.look.capped) p = copyLine(p, p);
  }
  for (;;) {
    // The line's characters, copied in runs that end before a space.
    const uint8_t* run = p;
    PlanChar c{};
    bool atBreak = false;
    while (p < safe) {
      c = form.Scan(p, end);
      if (c.lineBreak) {
        atBreak = true;
        break;
      }
      if (c.code == U' ') {
        append(run, p);
        p += c.length;
        run = p;
        if (!s.joining) ++s.heldSpaces;
        continue;
      }
      if (s.heldSpaces != 0) {
        PutHeldSpaces(out, s.heldSpaces, wide);
        s.heldSpaces = 0;
      } else if (s.joining) {
        if (SpaceAtJoin(s.lastCode, c.code, s.edges, tables)) PutSpaces(out, 1, wide);
        s.joining = false;
      }
      const uint8_t* const runFrom = p;
      p += c.length;
      // The rest of a run of characters other than spaces and breaks, kept
      // out of the state until it ends: passed over many bytes at a time,
      // then its last character read.
      char32_t lastCode = c.code;
      const uint8_t* const found = FindSpaceOrBreak(p, safe, wide);
      if (found > p) {
        p = found == end ? end : form.CharStart(runFrom, found);
        lastCode = form.Scan(form.CharStart(runFrom, p - 1), end).code;
      }
      while (p < safe) {
        c = form.Scan(p, end);
        if (c.lineBreak || c.code == U' ') break;
        lastCode = c.code;
        p += c.length;
      }
      s.lastCode = lastCode;
    }
    append(run, p);
    if (!atBreak) {
      if (!last) return static_cast<size_t>(p - in);
      PutHeldSpaces(out, s.heldSpaces, wide);
      s.heldSpaces = 0;
      return n;
    }
    const uint8_t* const next = p + c.length;
    if (!call.ReadAhead(call.OffsetOf(next))) return static_cast<size_t>(p - in);
    const State::ReadLine line = call.TakeNext();
    if (line.joinsPrevious && !call.EndedEarly(s.line, line)) {
      s.heldSpaces = 0;
      s.joining = true;
      p = next + line.prefixEnd;
    } else {
      PutHeldSpaces(out, s.heldSpaces, wide);
      s.heldSpaces = 0;
      s.joining = false;
      append(p, next);
      p = next;
    }
    s.line = line;
    if (!line.look.capped) p = copyLine(next, p);
  }
}

}  // namespace

ParagraphJoiner::ParagraphJoiner(ByteEncoding encoding, const Policy& policy)
    : encoding_(encoding), policy_(policy), state_(std::make_unique<State>()) {
  carry_.reserve(3 * kHeldBytes);
}

ParagraphJoiner::~ParagraphJoiner() = default;
ParagraphJoiner::ParagraphJoiner(ParagraphJoiner&&) noexcept = default;

size_t ParagraphJoiner::Join(const uint8_t* in, size_t n, bool last, std::string& out) {
  // The forms' line ends matter only to the reshaper: here each line break
  // is copied as it stands.
  const LineLookTables tables{JoinCells(policy_), &policy_, policy_.phrases};
  const size_t used = WithByteForm(encoding_, false, [&](const auto& form) {
    return JoinText(form, *state_, policy_, tables, in, n, last, out);
  });
  state_->base += used;
  return used;
}

void ParagraphJoiner::Write(const uint8_t* in, size_t n, bool last, std::string& out) {
  // Bytes held from the last call go on with enough new ones for the join to
  // get past them.
  ConsumeCarried(carry_, in, n, last, 2 * kHeldBytes,
                 [&](const uint8_t* bytes, size_t k, bool ends) { return Join(bytes, k, ends, out); });
}

std::string JoinParagraphs(ByteEncoding encoding, const std::string& text, const Policy& policy) {
  ParagraphJoiner joiner(encoding, policy);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  joiner.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size(), true, out);
  return out;
}

}  // namespace kamiori
