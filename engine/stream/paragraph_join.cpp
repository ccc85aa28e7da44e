#include "kamiori/paragraph_join.h"

#include <algorithm>

#include "engine/encoding/byte_scan.h"
#include "engine/forms/byte_forms.h"
#include "engine/planned/line_prefix.h"
#include "engine/stream/carried_input.h"
#include "engine/stream/line_look.h"
#include "engine/unicode/east_asian_width.h"

namespace kamiori {
namespace {

using State = ParagraphJoiner::State;

bool IsNarrow(char32_t code) {
  static const uint8_t* const columns = PlaneZeroColumnWidths(false);
  return (code < 0x10000 ? columns[code] : ColumnWidth(code, false)) != 2;
}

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
bool SpaceAtJoin(char32_t before, char32_t after, const EdgeCounts& edges) {
  const bool narrowBefore = IsNarrow(before), narrowAfter = IsNarrow(after);
  if (narrowBefore && narrowAfter) return true;
  const bool edge = (narrowBefore && IsJapaneseLetter(after)) || (IsJapaneseLetter(before) && narrowAfter);
  return edge && edges.UsuallySpaced();
}

// Reads the line that `prefix` begins at p, for what decides its joins;
// the state changes only once the line is decided.
template <ByteForm Form>
LineLook LookAt(const Form& form, State& s, const LinePrefix& prefix, const uint8_t* p, const uint8_t* end,
                bool last) {
  const LineLook look = LookAtLine(form, p + prefix.markerEnd, end, last, IsNarrow, s.edges);
  if (!look.decided) return look;
  // From a signature's separator to the end of its quote level, no line
  // is joined.
  if (s.signature && prefix.quoteLevel != s.signatureLevel) s.signature = false;
  if (look.separator && prefix.indent == 0 && prefix.marker == ListMarkerKind::kNone) {
    s.signature = true;
    s.signatureLevel = prefix.quoteLevel;
  }
  return look;
}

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
size_t JoinText(const Form& form, State& s, const Policy& measure, const uint8_t* in, size_t n, bool last,
                std::string& out) {
  constexpr bool wide = Form::kSpaceLength == 2;  // UTF-16LE
  const uint8_t* p = in;
  const uint8_t* const end = in + n;
  // Without `last`, a character that the form keeps back waits for the next
  // call: it may be cut, or a CR whose LF is to come.
  const uint8_t* const safe = Form::Stop(in, end, last);
  const auto append = [&out](const uint8_t* from, const uint8_t* to) {
    out.append(reinterpret_cast<const char*>(from), static_cast<size_t>(to - from));
  };
  if (s.atTextStart) {
    const LinePrefix prefix = ReadLinePrefix(form, p, end, last);
    if (!prefix.decided) return 0;
    const LineLook look = LookAt(form, s, prefix, p, end, last);
    if (!look.decided) return 0;
    OpenParagraph(s, prefix, measure);
    s.standsAlone = look.tableRow || s.signature;
    s.atTextStart = false;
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
        if (SpaceAtJoin(s.lastCode, c.code, s.edges)) PutSpaces(out, 1, wide);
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
    const LinePrefix prefix = ReadLinePrefix(form, next, end, last);
    if (!prefix.decided) return static_cast<size_t>(p - in);
    const LineLook look = LookAt(form, s, prefix, next, end, last);
    if (!look.decided) return static_cast<size_t>(p - in);
    // A table row, code or a signature's line stands alone: nothing is
    // joined to it, and it is joined to nothing.
    const bool alone = look.tableRow || s.signature;
    if (!alone && !s.standsAlone && JoinsParagraph(s, prefix)) {
      s.heldSpaces = 0;
      s.joining = true;
      p = next + prefix.prefixEnd;
    } else {
      PutHeldSpaces(out, s.heldSpaces, wide);
      s.heldSpaces = 0;
      s.joining = false;
      append(p, next);
      p = next;
      OpenParagraph(s, prefix, measure);
    }
    s.standsAlone = alone;
  }
}

}  // namespace

ParagraphJoiner::ParagraphJoiner(ByteEncoding encoding, const Policy& measure)
    : encoding_(encoding), measure_(measure) {
  carry_.reserve(3 * kHeldBytes);
}

size_t ParagraphJoiner::Join(const uint8_t* in, size_t n, bool last, std::string& out) {
  // The forms' line ends matter only to the reshaper: here each line break
  // is copied as it stands.
  return WithByteForm(encoding_, false,
                      [&](const auto& form) { return JoinText(form, state_, measure_, in, n, last, out); });
}

void ParagraphJoiner::Write(const uint8_t* in, size_t n, bool last, std::string& out) {
  // Bytes held from the last call go on with enough new ones for the join to
  // get past them.
  ConsumeCarried(carry_, in, n, last, 2 * kHeldBytes,
                 [&](const uint8_t* bytes, size_t k, bool ends) { return Join(bytes, k, ends, out); });
}

std::string JoinParagraphs(ByteEncoding encoding, const std::string& text, const Policy& measure) {
  ParagraphJoiner joiner(encoding, measure);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  joiner.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size(), true, out);
  return out;
}

}  // namespace kamiori
