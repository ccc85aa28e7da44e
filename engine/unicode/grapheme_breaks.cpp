/*
 * Gives each code point its grapheme class and tests the pair it makes with the one before against
 * an ordered list of rules, where the first match decides. Push reads the state that earlier calls
 * left and only then updates it, so code points must come in text order. ClusterColumns keeps no
 * state: it measures a cluster whose ends are already known.
 */
#include "engine/unicode/grapheme_breaks.h"

#include "engine/unicode/code_point_runs.h"
#include "engine/unicode/east_asian_width.h"

namespace kamiori {
namespace {

using GraphemeRun = CodePointRun<GraphemeClass>;

#include "engine/unicode/grapheme_data.inc"

constexpr PlaneZeroTable<GraphemeClass> kPlaneZero = PlaneZeroOf(kGraphemeRuns);

bool IsControl(GraphemeClass c) {
  return c == GraphemeClass::kCr || c == GraphemeClass::kLf || c == GraphemeClass::kControl;
}

// The rules in UAX #29's order; true where a boundary falls between a
// code point of class `before` and one of class `after`.
bool IsBoundary(GraphemeClass before, GraphemeClass after, bool pictographZwj, bool oddRegionalIndicator) {
  using G = GraphemeClass;
  // Must come before the next rule, which would split the pair, since both count as controls.
  if (before == G::kCr && after == G::kLf) return false;  // GB3
  // Stands ahead of the rule for marks, so a mark right after a line feed begins a cluster of its
  // own.
  if (IsControl(before) || IsControl(after)) return true;  // GB4, GB5
  if (before == G::kL && (after == G::kL || after == G::kV || after == G::kLv || after == G::kLvt)) {
    return false;  // GB6
  }
  if ((before == G::kLv || before == G::kV) && (after == G::kV || after == G::kT)) return false;  // GB7
  if ((before == G::kLvt || before == G::kT) && after == G::kT) return false;                    // GB8
  if (after == G::kExtend || after == G::kZwj || after == G::kSpacingMark) return false;  // GB9, GB9a
  if (before == G::kPrepend) return false;                                                // GB9b
  if (pictographZwj && after == G::kExtendedPictographic) return false;                   // GB11
  if (oddRegionalIndicator && after == G::kRegionalIndicator) return false;               // GB12, GB13
  return true;                                                                            // GB999
}

}  // namespace

GraphemeClass GraphemeClassOf(char32_t c) {
  return c <= 0xFFFF ? kPlaneZero[c] : RunValueOf(kGraphemeRuns, c, GraphemeClass::kOther);
}

const GraphemeClass* PlaneZeroGraphemeClasses() { return kPlaneZero.data(); }

bool GraphemeBreaker::Push(char32_t c) {
  using G = GraphemeClass;
  const G current = GraphemeClassOf(c);
  // Without the test of started_, a mark that opens the text would be taken as joined to
  // something, since previous_ begins as kOther.
  const bool boundary = !started_ || IsBoundary(previous_, current, emoji_ == Emoji::kPictographZwj,
                                                oddRegionalIndicator_);
  if (current == G::kExtendedPictographic) {
    emoji_ = Emoji::kPictograph;
  } else if (emoji_ == Emoji::kPictograph && current == G::kExtend) {
    // still the pictograph's marks
  } else if (emoji_ == Emoji::kPictograph && current == G::kZwj) {
    emoji_ = Emoji::kPictographZwj;
  } else {
    emoji_ = Emoji::kNone;
  }
  // Reads previous_ before it is overwritten. For four regional indicators in a row the flag goes
  // true, false, true, false, so the second joins the first, the third starts a cluster and the
  // fourth joins the third.
  oddRegionalIndicator_ = current == G::kRegionalIndicator && !(previous_ == current && oddRegionalIndicator_);
  previous_ = current;
  started_ = true;
  return boundary;
}

int ClusterColumns(const char32_t* cluster, std::size_t size, bool ambiguousWide) {
  if (size == 0) return 0;
  if (size >= 2 && GraphemeClassOf(cluster[0]) == GraphemeClass::kRegionalIndicator &&
      GraphemeClassOf(cluster[1]) == GraphemeClass::kRegionalIndicator) {
    return 2;
  }
  return ColumnWidth(cluster[0], ambiguousWide);
}

}  // namespace kamiori
