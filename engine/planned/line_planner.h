// Where a planned line ends (Policy::PlansLines), over any form of the text
// (the engine's UTF-16 units, or a text's own bytes). A line takes the
// characters that fit into the width by the policy's measure (the first
// grapheme cluster always, even one wider than the width); where that end
// may not be a break, the first character of the next line hangs on this
// one when it is a mark that may hang (not with fit), or else characters
// move to the next line until the end is a break (oidashi). No line ends
// inside a grapheme cluster. With phrases, a line ends at the last phrase
// boundary that these rules allow, and only a phrase longer than a line is
// broken by them alone. When no break is left on the line, it ends where the
// width ends it, before the cluster that the width cuts. The text's own line
// breaks end lines. The rules' loop copies and pads the line
// (engine/rules/planned_breaks.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/forms/text_form.h"
#include "engine/measure/measure_widths.h"
#include "engine/planned/planned_bounds.h"
#include "engine/unicode/east_asian_width.h"
#include "engine/unicode/grapheme_breaks.h"
#include "engine/unicode/line_classes.h"
#include "engine/unicode/phrase_breaks.h"
#include "kamiori/reshaper.h"

namespace kamiori {

// Bits of a line's slot beside its LineClass.
enum SlotFlag : uint8_t {
  // Only in the slot after the line's last: the text's end or its line break.
  kSlotTextLineEnds = 0x01,
  kSlotPhrase = 0x02,   // a boundary between phrases falls before it (with phrases)
  kSlotCluster = 0x04,  // it begins a grapheme cluster
};

template <typename Text>
class LinePlanner {
 public:
  using In = typename Text::In;

  LinePlanner(const Text& text, int32_t width, const Policy& policy)
      : text_(text),
        width_(width),
        policy_(policy),
        widths_(PlaneZeroWidths(policy)),
        skipWidths_(PlaneZeroSkipWidths(policy)),
        pairWidth_(policy.measure == Measure::kUtf8 ? 4 : 2),
        classes_(LineClasses(policy.kinsoku == Kinsoku::kJis, policy.Words(), policy.measure == Measure::kColumns)),
        hangs_(policy.Fits() ? 0 : uint8_t{kLineHangs}),
        words_(policy.Words()),
        columns_(policy.measure == Measure::kColumns),
        phrases_(policy.phrases),
        // The characters of one line and two more; written before they are read.
        slots_(new uint64_t[PlannedLineUnits(width) + 2]),
        // The phrase model's text: the context, the line's characters and
        // the three after them.
        phraseText_(phrases_ ? new char32_t[kContext + PlannedLineUnits(width) + 1 + 3] : nullptr),
        phraseBreaks_(phrases_ ? new bool[PlannedLineUnits(width) + 1] : nullptr) {}

  // The width of the lines to come, at most the width the planner was made
  // for: a line that begins with a prefix has the rest.
  void SetWidth(int32_t width) { width_ = width; }

  struct Line {
    const In* end;
    int32_t width;     // by the measure
    bool endsInWord;   // it ends inside a word, which the next line goes on with
    bool hangs;        // the mark at `end` hangs on it, past the width
  };

  // Where the line that begins at p (no line break of the text) ends: before
  // a line break of the text, at the end of the text or at the break chosen
  // by the rules. `afterWord`: the line begins inside a word that the line
  // before cut. `context`: the phrase model's text
  // before p, made the text before the next line.
  //
  // A break falls only before a grapheme cluster. The first cluster always
  // stands on the line, however wide; in columns a cluster is as wide as
  // ClusterColumns says, its other characters taking none.
  //
  // Only the characters near the break matter to the rules; a form that can
  // passes over the plain ones before them many at a time, counting only
  // their widths. Should the rules look back beyond those scanned one by
  // one, or meet there a character that the cluster rules or the line's
  // bound concern, the line is scanned again from its start. Phrases, whose
  // model reads the line from its start, scan it whole.
  [[gnu::noinline]] Line LineEnd(const In* p, const In* end, bool afterWord, PhraseContext& context) {
    Line line;
    const int32_t scanned = phrases_ ? kPhraseScannedWidth : kScannedWidth;
    if (width_ > 2 * scanned) {
      const In* to = p;
      int32_t width = 0;
      if constexpr (Text::kSkipsPlain) {
        const Skipped skipped = text_.SkipPlain(p, end, width_ - scanned, policy_, skipWidths_);
        to = skipped.to;
        width = skipped.width;
      }
      if (to == p) PassWidths(to, end, width_ - scanned, skipWidths_, width);
      // A line that a line break of the text ends well within the width,
      // as short lines and empty ones are, needs nothing more.
      if (to < end && text_.Scan(to, end).lineBreak) return AtLineBreak(to, width, context);
      if (to != p && LineEndFrom(p, to, width, end, afterWord, context, line)) return line;
    }
    LineEndFrom(p, p, 0, end, afterWord, context, line);
    return line;
  }

 private:
  // The width before the break that is scanned a character at a time: a
  // few characters, enough for the rules nearly always.
  static constexpr int32_t kScannedWidth = 4;
  // With phrases, enough for the phrase model's look-behind and a phrase or
  // two: where the break lies further back, the line is scanned again.
  static constexpr int32_t kPhraseScannedWidth = 32;

  // Passes over characters from q that are at most `budget` wide together
  // and take some width, a character at a time by their widths alone, where
  // the form has no faster way.
  void PassWidths(const In*& q, const In* end, int32_t budget, const uint8_t* widths, int32_t& taken) const {
    while (q < end) {
      const PlanChar c = text_.Scan(q, end);
      if (c.lineBreak || (columns_ && c.code >= 0x10000)) return;
      const int32_t width = c.code < 0x10000 ? widths[c.code] : Width(c.code);
      if (width == 0 || taken + width > budget) return;
      taken += width;
      q += c.length;
    }
  }

  // The line of `width` that the text's line break at q ends: the phrase
  // model's next line has no context.
  static Line AtLineBreak(const In* q, int32_t width, PhraseContext& context) {
    context.size = 0;
    return {q, width, false, false};
  }

  // LineEnd with the characters [p, from), of width `taken`, passed over;
  // false when the rules needed them.
  [[gnu::noinline]] bool LineEndFrom(const In* p, const In* from, int32_t taken, const In* end, bool afterWord,
                                     PhraseContext& context, Line& line) {
    lineStart_ = from == p;
    lookedBack_ = false;
    // What the loop reads, as locals that its stores cannot change.
    const uint8_t* const classes = classes_;
    const uint8_t* const widths = widths_;
    uint64_t* const slots = slots_.get();
    const int32_t capacity = width_;  // the line's width
    const uint32_t most = static_cast<uint32_t>(PlannedLineUnits(capacity));
    int32_t room = capacity - taken;  // the width left on the line
    uint32_t k = 0;
    uint32_t pairs = 0;  // slots of two units: the line holds k + pairs units
    GraphemeBreaker clusters;
    // kLineRare: the loop asks the breaker about the next character and
    // counts its units. 0: the breaker stands after a character of class
    // Other, which another such one follows, and the units need no count:
    // such a character takes one unit and a column or more, so the width
    // bounds them, until the line holds most - width units.
    uint8_t pending = kLineRare;
    if (!lineStart_) {
      // Those passed over leave the breaker after a character of class
      // Other, and the width bounds the units of those to come.
      clusters.PushOther();
      pending = 0;
    }
    bool firstClusterOnly = false;  // the line holds one cluster, wider than the width
    for (const In* q = from; q < end;) {
      const PlanChar c = text_.Scan(q, end);
      if (c.lineBreak) {
        line = AtLineBreak(q, capacity - room, context);
        return true;
      }
      const bool plane0 = c.code < 0x10000;
      const uint8_t cls = plane0 ? classes[c.code] : uint8_t{kLineRare};
      int32_t width = plane0 ? widths[c.code] : Width(c.code);
      // Past characters passed over, the cluster breaker and the units must
      // not be needed: such characters take some width, and every one
      // begins a cluster.
      if (!lineStart_ && ((cls & kLineRare) || width == 0)) return false;
      bool starts = true;
      bool full = false;  // the line has no units left for it
      if ((cls | pending) & kLineRare) {
        starts = StartsCluster(clusters, c.code, cls);
        if (!starts && columns_) width = JoinedColumns(k, c.code);
        const uint32_t units = k + pairs + c.units;
        full = k != 0 && units > most;
        pairs += c.units - 1;
        pending = units > most - static_cast<uint32_t>(capacity) ? uint8_t{kLineRare} : uint8_t(cls & kLineRare);
      }
      const uint64_t slot = Slot(q - p, c.code, width) |
                            (starts ? uint32_t{kSlotCluster} << 8 : 0u) | cls;
      if (__builtin_expect(width > room || full, 0)) {
        // The first character, and the rest of its cluster up to the bound,
        // stand on the line however wide.
        const bool stands = !full && ((k == 0 && lineStart_) ||
                                      (!starts && (firstClusterOnly || (firstClusterOnly = FirstClusterOnly(k)))));
        if (!stands) {
          if (k == 0) return false;  // the break would fall among those passed over
          slots[k] = slot;
          line = ChooseLine(p, q, q + c.length, end, k, capacity - room, afterWord, clusters, pending, context);
          return !lookedBack_;
        }
      }
      slots[k++] = slot;
      room -= width;
      q += c.length;
    }
    if (phrases_) {
      BeginPhrases(p, end, k, k, context);
      KeepContext(context, k);
    }
    line = {end, capacity - room, false, false};
    return !lookedBack_;
  }

  static constexpr size_t kContext = 3;  // the phrase model's look-behind
  static_assert(kContext == kPhraseLookBehind, "PhraseContext holds the look-behind");

  // The character at p for what the loop seldom asks: one copy of the
  // form's Scan beside the loop's.
  [[gnu::noinline]] PlanChar ScanOutOfLoop(const In* p, const In* end) const { return text_.Scan(p, end); }

  // Whether `code`, of line class `cls`, begins a grapheme cluster; out of
  // the loop, which seldom asks.
  [[gnu::noinline]] static bool StartsCluster(GraphemeBreaker& clusters, char32_t code, uint8_t cls) {
    return cls & kLineRare ? clusters.Push(code) : clusters.PushOther();
  }

  // The line [p, q) is as wide as the width allows; slot k, the character
  // at q, did not fit. Chooses where the line ends. Inline: a call a line
  // costs the planned lines more than its instructions show.
  [[gnu::always_inline]] Line ChooseLine(const In* p, const In* q, const In* after, const In* end, uint32_t k,
                                    int32_t taken, bool afterWord, const GraphemeBreaker& clusters,
                                    uint8_t pending, PhraseContext& context) {
    char32_t ahead[kPhraseLookAhead + 1];
    uint32_t aheadCount = 0;
    // What follows the line, for a mark that may hang at the width, for
    // the phrase model and for spaces at the width: the slot after the last
    // is read for nothing else. Words may ask for it later (KeepTwo).
    past_ = {after, end, after - p, clusters, pending, false, 0};
    if (phrases_ || (SlotClass(k) & (hangs_ | kLineSpace))) LookPast(k + 1, ahead, aheadCount);
    if (phrases_) {
      BeginPhrases(p, end, k + 1, k + 1 + aheadCount, context);
      std::copy(ahead, ahead + aheadCount, phraseText_.get() + phraseLine_.contextSize + k + 1);
    }
    const uint32_t e = ChooseBreak(p, k, end, afterWord);
    // A line scanned again begins with the same context.
    if (phrases_ && !lookedBack_) {
      KeepContext(context, e);
      // A mark that hangs right before a line break of the text ends its line.
      if (e > k && aheadCount == 0) context.size = 0;
    }
    if (e > k) return {q, taken, false, true};
    int32_t lineWidth = taken;
    for (uint32_t i = e; i < k; ++i) lineWidth -= SlotWidth(i);
    return {p + SlotAt(e), lineWidth, (SlotClass(e - 1) & SlotClass(e) & kLineNarrow) != 0, false};
  }

  int32_t Width(char32_t code) const {
    if (code < 0x10000) return widths_[code];
    if (policy_.measure != Measure::kColumns) return pairWidth_;
    return ColumnWidth(code, policy_.ambiguousWide);
  }
  // Beyond the Basic Multilingual Plane a character is rare: the cluster
  // rules (emoji, flags) concern it, and it takes two units.
  uint8_t Class(char32_t code) const { return code < 0x10000 ? classes_[code] : uint8_t{kLineRare}; }

  // Columns that `code`, slot k, adds to the cluster that slot k - 1 or one
  // before began: only a second character adds any, a flag's.
  int32_t JoinedColumns(uint32_t k, char32_t code) const {
    if (!(SlotFlags(k - 1) & kSlotCluster)) return 0;
    const char32_t pair[2] = {SlotCode(k - 1), code};
    return ClusterColumns(pair, 2, policy_.ambiguousWide) - SlotWidth(k - 1);
  }

  // No slot after the first begins a cluster.
  bool FirstClusterOnly(uint32_t k) const {
    for (uint32_t i = 1; i < k; ++i) {
      if (SlotFlags(i) & kSlotCluster) return false;
    }
    return true;
  }

  // Slot i, of what follows the line's last slot, at `at`: kSlotTextLineEnds
  // at the text's end or its line break (which end every cluster), else
  // the class of the character at `after` and whether it begins a cluster.
  // Gives the characters from `after` to the text's line break, up to the
  // phrase model's look-ahead past slot i with phrases.
  void LookPast(uint32_t i, char32_t* ahead, uint32_t& count) const {
    const In* const after = past_.after;
    const In* const end = past_.end;
    const GraphemeBreaker& clusters = past_.clusters;
    const uint8_t pending = past_.pending;
    past_.known = true;
    const uint32_t most = phrases_ ? kPhraseLookAhead + 1 : words_ ? 2 : 1;
    uint8_t cls = 0;
    uint8_t flags = kSlotTextLineEnds;
    for (const In* f = after; f < end && count < most;) {
      const PlanChar c = ScanOutOfLoop(f, end);
      if (c.lineBreak) break;
      if (count == 0) {
        cls = Class(c.code);
        GraphemeBreaker probe = clusters;
        const bool starts = !((cls | pending) & kLineRare) || probe.Push(c.code);
        cls = static_cast<uint8_t>(cls & ~kLineRare);
        flags = starts ? uint8_t{kSlotCluster} : uint8_t{0};
      }
      ahead[count++] = c.code;
      f += c.length;
    }
    slots_[i] = Slot(past_.at, count != 0 ? ahead[0] : 0, 0) | uint32_t{flags} << 8 | cls;
    past_.secondClass = count > 1 ? Class(ahead[1]) : uint8_t{0};
  }

  // Slot b + 1, of what follows the line, where ChooseLine did not read it.
  void EnsurePast(uint32_t b) const {
    if (past_.known) return;
    char32_t ahead[kPhraseLookAhead + 1];
    uint32_t count = 0;
    LookPast(b + 1, ahead, count);
  }

  // The phrase model's text is the context, then the code points of slots
  // 0 .. slots - 1 and those after them up to the text's line break, or the
  // model's look-ahead past slot k + 1: `size` of them from slot 0. The loop
  // keeps only the slots' places, and most lines end near their width, so
  // codes and boundaries are found backwards from there, as asked for.
  // Past characters passed over, the slots' own first ones are the context.
  void BeginPhrases(const In* p, const In* end, uint32_t slots, uint32_t size, const PhraseContext& context) {
    const uint8_t contextSize = lineStart_ ? context.size : 0;
    phraseLine_ = {p, end, contextSize, size + contextSize, slots, slots + 1};
    std::copy(context.codes.begin(), context.codes.begin() + contextSize, phraseText_.get());
  }

  // The codes of slots from `first` (which may be below 0: the context) on.
  void EnsureCodes(int64_t first) {
    PhraseLine& l = phraseLine_;
    char32_t* const text = phraseText_.get() + l.contextSize;
    const uint32_t from = static_cast<uint32_t>(std::max<int64_t>(first, 0));
    for (; l.codesFrom > from; --l.codesFrom) {
      text[l.codesFrom - 1] = SlotCode(l.codesFrom - 1);
    }
  }

  // A phrase boundary falls before slot q (1 .. slots): after the model's
  // text too, at its end.
  bool PhraseBoundary(uint32_t q) {
    PhraseLine& l = phraseLine_;
    if (!lineStart_ && q < kPhraseLookBehind) {
      lookedBack_ = true;  // the model reads the characters passed over
      return false;
    }
    if (q < l.phrasesFrom) {
      constexpr uint32_t kStep = 8;
      const uint32_t lowest = lineStart_ ? 1 : kPhraseLookBehind;
      const uint32_t from =
          std::max<uint32_t>(std::min(q, l.phrasesFrom > kStep + lowest ? l.phrasesFrom - kStep : lowest), lowest);
      EnsureCodes(int64_t{from} - static_cast<int64_t>(kPhraseLookBehind));
      const size_t first = l.contextSize + from;
      const size_t last = std::min<size_t>(l.size, l.contextSize + l.phrasesFrom);
      if (first < last) FindPhraseBreaks(phraseText_.get(), l.size, first, last, phraseBreaks_.get());
      for (uint32_t i = from; i < l.phrasesFrom; ++i) {
        if (l.contextSize + i >= last || phraseBreaks_[i - from]) slots_[i] |= uint32_t{kSlotPhrase} << 8;
      }
      l.phrasesFrom = from;
    }
    return SlotFlags(q) & kSlotPhrase;
  }

  // The context of the line that begins at slot e: the last code points
  // before it.
  void KeepContext(PhraseContext& context, uint32_t e) {
    if (!lineStart_ && e < kContext) {
      lookedBack_ = true;
      return;
    }
    EnsureCodes(int64_t{e} - static_cast<int64_t>(kContext));
    const char32_t* const text = phraseText_.get();
    const size_t total = phraseLine_.contextSize + e;
    const size_t keep = std::min(total, kContext);
    std::copy(text + total - keep, text + total, context.codes.begin());
    context.size = static_cast<uint8_t>(keep);
  }

  // A slot a character of the line: where it begins, from the line's start,
  // its width, its SlotFlags and its LineClass.
  // Bits from the top: 20 of `at` (a line's elements are far fewer), 21 of
  // the code point, 7 of the width (a character's is 4 at most), then the
  // flags and the class.
  static_assert(3 * PlannedLineUnits(kMaxWidth) + 8 < (size_t{1} << 20), "a slot's place fits its bits");
  static uint64_t Slot(ptrdiff_t at, char32_t code, int32_t width) {
    return static_cast<uint64_t>(at) << 44 | static_cast<uint64_t>(code) << 23 | static_cast<uint64_t>(width) << 16;
  }
  ptrdiff_t SlotAt(uint32_t i) const { return static_cast<ptrdiff_t>(slots_[i] >> 44); }
  char32_t SlotCode(uint32_t i) const { return static_cast<char32_t>(slots_[i] >> 23 & 0x1FFFFF); }
  int32_t SlotWidth(uint32_t i) const { return static_cast<int32_t>(slots_[i] >> 16 & 0x7F); }
  uint8_t SlotFlags(uint32_t i) const { return static_cast<uint8_t>(slots_[i] >> 8); }
  uint8_t SlotClass(uint32_t i) const { return static_cast<uint8_t>(slots_[i]); }

  // The line [p, slot b) is as wide as the width allows; slot b holds the
  // character that did not fit. Without words, the line ends at the last
  // break that the rules allow. With words (and phrases), it ends at the
  // last place that they allow, where a unit ends: a word, or with phrases
  // a phrase; a unit that no line holds is broken inside, at a bracket's
  // edge, else where the rules allow, and keeps two characters or more on
  // its last piece where it can.
  uint32_t ChooseBreak(const In* p, uint32_t b, const In* end, bool afterWord) {
    // Between two characters that no rule concerns (most kana and kanji)
    // every rule but the phrases' allows the break.
    if (!phrases_ && !(SlotClass(b - 1) | SlotClass(b)) && (SlotFlags(b) & kSlotCluster)) return b;
    wordStart_ = kNoWord;
    const auto anywhere = [](uint32_t) { return true; };
    if (!words_) {
      const uint32_t e = LastBreak(p, b, end, afterWord, anywhere);
      return e != 0 ? e : CutAtWidth(p, b, end, afterWord);
    }
    const auto place = [this, b](uint32_t q) {
      return phrases_ ? PhrasePlace(q, b) : !(SlotClass(q - 1) & SlotClass(q) & kLineNarrow);
    };
    uint32_t e = LastBreak(p, b, end, afterWord, place);
    if (e != 0) return e;
    const auto bracketEdge = [this](uint32_t q) {
      return ((SlotClass(q) & kLineNoEnd) | (SlotClass(q - 1) & kLineNoStart)) != 0;
    };
    e = LastBreak(p, b, end, afterWord, bracketEdge);
    if (e != 0) return KeepTwo(p, e, b, end, afterWord, bracketEdge, place);
    e = LastBreak(p, b, end, afterWord, anywhere);
    if (e != 0) return KeepTwo(p, e, b, end, afterWord, anywhere, place);
    if (!lineStart_) {
      lookedBack_ = true;  // a break may lie before slot 0
      return b;
    }
    // Indentation that the first unit, which a line holds, does not fit
    // after: the break falls at its end, and the indentation goes with it.
    uint32_t indented = 0;
    while (indented < b && (SlotClass(indented) & kLineSpace)) ++indented;
    if (indented > 0 && indented < b && (SlotFlags(indented) & kSlotCluster) &&
        !(SlotClass(indented) & kLineNoStart) && RestFits(p, indented, end)) {
      return indented;
    }
    // A word that fits, with the marks that kinsoku keeps beside it, in a
    // unit wider than the line: kinsoku holds, and the word is broken.
    // Only where the rest of the unit then fits on the next line: else
    // kinsoku breaks there too, and the word is better kept whole.
    splitsWords_ = true;
    e = LastBreak(p, b, end, afterWord, anywhere);
    if (e != 0 && !RestFits(p, e, end)) e = 0;
    if (e != 0) {
      const uint32_t kept = KeepTwo(p, e, b, end, afterWord, anywhere, place);
      if (kept != e && RestFits(p, kept, end)) e = kept;
    }
    splitsWords_ = false;
    return e != 0 ? e : CutAtWidth(p, b, end, afterWord);
  }

  // The unit from slot e, up to the first place after it where kinsoku
  // and words allow a break, is at most the width. Characters that may
  // join a cluster (and quotes) are read as part of the unit: a unit
  // thought too wide only keeps a word whole.
  bool RestFits(const In* p, uint32_t e, const In* end) const {
    int32_t width = 0;
    int32_t spaces = 0;    // the width of the spaces since the last other character
    uint8_t before = 0;    // the class of that character
    bool first = true;
    for (const In* f = p + SlotAt(e); f < end;) {
      const PlanChar c = ScanOutOfLoop(f, end);
      if (c.lineBreak) break;
      f += c.length;
      const uint8_t cls = Class(c.code);
      if (cls & kLineSpace) {
        spaces += Width(c.code);
        continue;
      }
      if (!first && !(before & kLineNoEnd) && !(cls & (kLineNoStart | kLineRare | kLineQuote)) &&
          (spaces != 0 || !(before & cls & (kLineNarrow | kLineInseparable)))) {
        return true;
      }
      first = false;
      width += spaces + Width(c.code);
      spaces = 0;
      before = cls;
      if (width > width_) return false;
    }
    return width <= width_;
  }

  // No break is left on the line: it ends where the width ends it, before
  // the cluster that the width cuts (the first is cut only at the bound),
  // or with words, before the last that cuts no word that fits on a line
  // and no spaces that a mark joins.
  uint32_t CutAtWidth(const In* p, uint32_t b, const In* end, bool afterWord) {
    if (!lineStart_) lookedBack_ = true;  // a break may lie before slot 0
    if (words_) {
      for (uint32_t q = b; q > 0; --q) {
        if (!(SlotFlags(q) & kSlotCluster)) continue;
        if (((SlotClass(q - 1) | SlotClass(q)) & kLineSpace) && MarkJoinsSpaces(q, b)) continue;
        if (!(SlotClass(q - 1) & SlotClass(q) & kLineNarrow) || RunLongerThanWidth(p, q, end, afterWord)) return q;
      }
    }
    for (uint32_t q = b; q > 0; --q) {
      if (SlotFlags(q) & kSlotCluster) return q;
    }
    return b;
  }

  // The last break in slots 1 .. b + 1 that the rules allow where `also`
  // does; 0 when there is none.
  template <typename Also>
  uint32_t LastBreak(const In* p, uint32_t b, const In* end, bool afterWord, Also also) {
    const auto allows = [&](uint32_t q) { return MayBreak(p, q, b, end, afterWord) && also(q); };
    if (allows(b)) {
      // A word too long for any line begins a line of its own where it can.
      const uint32_t run = words_ ? RunStart(b) : b;
      return run > 0 && run != b && allows(run) ? run : b;
    }
    if ((SlotClass(b) & hangs_) && allows(b + 1)) return b + 1;
    for (uint32_t q = b - 1; q > 0; --q) {
      if (allows(q)) return q;
    }
    return 0;
  }

  // The unit broken at e, inside, keeps two characters or more on its last
  // piece: when one cluster is all that follows e before the unit ends (at
  // a `place`), the line ends at the break before e that `also` allows.
  template <typename Also, typename Place>
  uint32_t KeepTwo(const In* p, uint32_t e, uint32_t b, const In* end, bool afterWord, Also also, Place place) {
    if (e > b) return e;
    EnsurePast(b);
    uint32_t j = e + 1;
    while (j <= b + 1 && !(SlotFlags(j) & (kSlotCluster | kSlotTextLineEnds))) ++j;
    if (j > b + 1 || !((SlotFlags(j) & kSlotTextLineEnds) || place(j))) return e;
    for (uint32_t q = e - 1; q > 0; --q) {
      if (MayBreak(p, q, b, end, afterWord) && also(q)) return q;
    }
    return e;
  }

  // With phrases a line may end at a phrase boundary, at spaces or at a
  // word's edge. A boundary after opening brackets counts before them, and
  // one before closing marks after them: brackets stay with their content.
  bool PhrasePlace(uint32_t q, uint32_t b) {
    const uint8_t before = SlotClass(q - 1);
    const uint8_t after = SlotClass(q);
    if ((SlotFlags(q) & kSlotTextLineEnds) || ((before | after) & kLineSpace) || ((before ^ after) & kLineNarrow)) {
      return true;
    }
    if (PhraseBoundary(q)) return true;
    for (uint32_t r = q; r <= b && (SlotClass(r) & kLineNoEnd);) {
      if (PhraseBoundary(++r)) return true;
    }
    for (uint32_t r = q - 1; r > 0 && (SlotClass(r) & kLineNoStart); --r) {
      if (PhraseBoundary(r)) return true;
    }
    return false;
  }

  // A line [p, slot q) may end there; slot b holds the character that did
  // not fit, and the slot after it what follows (words, or a mark that hangs).
  bool MayBreak(const In* p, uint32_t q, uint32_t b, const In* end, bool afterWord) const {
    const uint8_t flags = SlotFlags(q);
    if (q > b && (flags & kSlotTextLineEnds)) return true;
    if (!(flags & kSlotCluster)) return false;
    const uint8_t before = SlotClass(q - 1);
    const uint8_t after = SlotClass(q);
    if (words_ && ((before | after) & kLineSpace)) return MayBreakAtSpaces(q, b);
    if (((after & kLineNoStart) && !BeginsWord(q, b)) || (before & kLineNoEnd)) return false;
    if ((after & kLineQuote) && !OpensQuote(q)) return false;
    if ((before & kLineQuote) && OpensQuote(q - 1)) return false;
    if (before & after & kLineInseparable) return false;
    if (words_ && (before & after & kLineNarrow)) return splitsWords_ || RunLongerThanWidth(p, q, end, afterWord);
    return true;
  }

  // A break among the spaces around slot q drops them all: the rules judge
  // what stands before them and, as far as the slots reach, what follows
  // them. Spaces that begin the line are its indentation, no break.
  bool MayBreakAtSpaces(uint32_t q, uint32_t b) const {
    uint32_t r = q;
    while (r > 0 && (SlotClass(r - 1) & kLineSpace)) --r;
    if (r == 0) {
      if (!lineStart_) lookedBack_ = true;  // what stands before may lie before slot 0
      return false;
    }
    const uint8_t before = SlotClass(r - 1);
    if ((before & kLineNoEnd) || ((before & kLineQuote) && OpensQuote(r - 1))) return false;
    if (MarkJoinsSpaces(q, b)) return false;
    const uint32_t s = SpacesEnd(q, b);
    return s > b + 1 || (SlotFlags(s) & kSlotTextLineEnds) || !(SlotClass(s) & kLineNoStart) || BeginsWord(s, b);
  }

  // With words, the full stop of slot i (up to b + 1) begins a word, as in
  // ./run, .bashrc or ..., and may begin a line as the word may.
  bool BeginsWord(uint32_t i, uint32_t b) const {
    if (!words_ || i > b + 1) return false;
    if (i >= b) EnsurePast(b);
    if (SlotCode(i) != U'.' || (i > 0 && (SlotClass(i - 1) & kLineNarrow))) return false;
    return ((i <= b ? SlotClass(i + 1) : past_.secondClass) & kLineNarrow) != 0;
  }

  // The slot after the spaces from slot q, as far as b + 1.
  uint32_t SpacesEnd(uint32_t q, uint32_t b) const {
    while (q <= b && (SlotClass(q) & kLineSpace)) ++q;
    return q;
  }

  // A mark follows the spaces around slot q, joined to the last of them.
  bool MarkJoinsSpaces(uint32_t q, uint32_t b) const {
    const uint32_t s = SpacesEnd(q, b);
    return s <= b + 1 && !(SlotFlags(s) & (kSlotCluster | kSlotTextLineEnds));
  }

  // The straight quote of slot i opens: it follows a space, or begins the
  // line.
  bool OpensQuote(uint32_t i) const {
    if (i == 0 && !lineStart_) lookedBack_ = true;  // what it follows lies before slot 0
    return i == 0 || (SlotClass(i - 1) & kLineSpace);
  }

  // Where the word that slot q cuts begins: q when it cuts none.
  uint32_t RunStart(uint32_t q) const {
    if (!(SlotClass(q) & kLineNarrow)) return q;
    uint32_t r = q;
    while (r > 0 && (SlotClass(r - 1) & kLineNarrow)) --r;
    return r;
  }

  // The word around slot q is wider than a line.
  bool RunLongerThanWidth(const In* p, uint32_t q, const In* end, bool afterWord) const {
    uint32_t r = q;
    int32_t width = 0;
    while (r > 0 && (SlotClass(r - 1) & kLineNarrow)) width += SlotWidth(--r);
    if (r == 0 && !lineStart_) lookedBack_ = true;  // the word may begin before slot 0
    if (r == 0 && afterWord) return true;  // a line before cut it already
    // The places before a break are tried one by one: a word's are answered once.
    if (r == wordStart_) return wordLonger_;
    wordStart_ = r;
    const In* f = p + SlotAt(q);
    while (f < end && width <= width_) {
      const PlanChar c = ScanOutOfLoop(f, end);
      if (c.lineBreak || !(Class(c.code) & kLineNarrow)) break;
      width += Width(c.code);
      f += c.length;
    }
    wordLonger_ = width > width_;
    return wordLonger_;
  }

  const Text& text_;
  int32_t width_;
  const Policy& policy_;
  const uint8_t* const widths_;  // of each unit of the Basic Multilingual Plane
  const uint8_t* const skipWidths_;  // the same for characters passed over
  const int32_t pairWidth_;      // of a character beyond it, but in columns
  const uint8_t* const classes_;
  const uint8_t hangs_;  // kLineHangs, or nothing with fit
  const bool words_;
  const bool columns_;
  const bool phrases_;
  const std::unique_ptr<uint64_t[]> slots_;
  const std::unique_ptr<char32_t[]> phraseText_;
  const std::unique_ptr<bool[]> phraseBreaks_;
  // The phrase model's text of the line being chosen.
  struct PhraseLine {
    const In* p;
    const In* end;
    uint8_t contextSize;
    size_t size;           // code points of the model's text, the context's too
    uint32_t codesFrom;    // slots from which the text holds codes
    uint32_t phrasesFrom;  // slots from which the phrase boundaries are marked
  } phraseLine_{};
  // What ChooseLine knows of the text after the line's last slot.
  struct Past {
    const In* after;
    const In* end;
    ptrdiff_t at;  // of `after`, from the line's start
    GraphemeBreaker clusters;
    uint8_t pending;
    bool known;           // its slot is read
    uint8_t secondClass;  // with words, the class of the character after it
  } mutable past_{};
  bool lineStart_ = true;            // slot 0 is the line's first character
  // The slot where the last word that RunLongerThanWidth measured begins,
  // and whether it is wider than a line.
  static constexpr uint32_t kNoWord = UINT32_MAX;
  mutable uint32_t wordStart_ = kNoWord;
  mutable bool wordLonger_ = false;
  bool splitsWords_ = false;  // the last resort but the width: words may be broken
  mutable bool lookedBack_ = false;  // the rules needed characters before slot 0
};

}  // namespace kamiori
