// What a form of the text is: a class that tells the rules what a character
// is, for the engine's own UTF-16 units (engine/forms/unit_text.h) and for a
// text's own bytes (UTF-8, code page 932, UTF-16LE). The rules' loop
// (engine/rules/line_rules.h) and the planner (engine/planned/line_planner.h)
// take any TextForm; a form that misses a member fails to compile with a
// message that names it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "kamiori/policy.h"
#include "kamiori/text_check.h"

namespace kamiori {

// A character as the planned lines see it.
struct PlanChar {
  uint32_t length;  // elements of the form
  uint32_t units;   // UTF-16 units: 2 for a pair and for a line break (CR LF)
  char32_t code;    // the code point; a lone surrogate is its own unit
  bool lineBreak;   // a line break of the text
};

// Plain characters that a form passed over at once (SkipPlain): where they
// end and their width by the measure.
struct Skipped {
  const uint8_t* to;
  int32_t width;
};

// Only the characters: what the line prefix reader needs.
template <typename T>
concept ScansCharacters = requires(const T& form, const typename T::In* p) {
  typename T::In;
  // The character at p, which begins before end, as planned lines see it.
  { form.Scan(p, p) } -> std::same_as<PlanChar>;
  // Elements at the end of a block that a character, or a CR whose LF may
  // follow, may still need: the reader waits for them unless the text ends.
  { T::kHeldBack } -> std::convertible_to<ptrdiff_t>;
};

template <typename T>
concept TextForm = ScansCharacters<T> &&
    requires(const T& form, const typename T::In* p, const typename T::In*& cursor, typename T::Out*& o,
             int32_t window, bool last, char16_t pad) {
  typename T::Out;
  // Elements that a line start must see: a CR, its LF, a mark, a CR and its
  // LF after it, and `window` units of the scan window.
  { T::Reach(window) } -> std::same_as<size_t>;
  // The rules look at characters that begin before it; a form whose
  // characters take several elements keeps the last ones for the next call.
  { T::Stop(p, p, last) } -> std::same_as<const typename T::In*>;
  // The UnitFlag bits of the character at p, without consuming it.
  { form.Info(p) } -> std::same_as<uint8_t>;
  // Copies it to the result and gives its bits.
  { form.Copy(cursor, o) } -> std::same_as<uint8_t>;
  // Passes over it.
  form.Skip(cursor);
  // The LF that a CR at p - 1 takes with it.
  { form.IsLineFeed(p) } -> std::same_as<bool>;
  // The character before p ends in an LF.
  { form.FollowsLineFeed(p) } -> std::same_as<bool>;
  // The line break that ends a line of the result.
  form.PutLineBreak(o);
  // A double-byte unit among the first `window` units from p.
  { form.DoubleByteAhead(p, p, window) } -> std::same_as<bool>;
  // n copies of an ASCII character.
  form.PutPad(o, pad, window);
  // An ASCII space, and its elements.
  { T::IsSpace(p) } -> std::same_as<bool>;
  { T::kSpaceLength } -> std::convertible_to<size_t>;
  // The most elements of the text or the result that one UTF-16 unit takes
  // (a line break counts two).
  { T::kElementsPerUnit } -> std::convertible_to<size_t>;
  // A surrogate pair is two characters, which the rules keep together.
  { T::kPairsAreUnits } -> std::convertible_to<bool>;
  { T::kCopiesRuns } -> std::convertible_to<bool>;
  { T::kSkipsPlain } -> std::convertible_to<bool>;
} &&
    // kCopiesRuns: copies characters before halt that the window's copy loop
    // would copy and count in full without ending the line, and none that
    // any other rule concerns: many at a time, or none.
    (!T::kCopiesRuns || requires(const T& form, const typename T::In*& cursor, const typename T::In* halt,
                                 typename T::Out*& o, int32_t& column, int32_t limit) {
      form.CopyRuns(cursor, halt, o, column, limit);
    }) &&
    // kSkipsPlain: passes over characters before end that are at most
    // `budget` wide by the policy's measure (skipWidths: PlaneZeroSkipWidths),
    // none a line break, many at a time, or none.
    (!T::kSkipsPlain || requires(const T& form, const typename T::In* p, int32_t budget, const Policy& policy,
                                 const uint8_t* skipWidths) {
      { form.SkipPlain(p, p, budget, policy, skipWidths) } -> std::same_as<Skipped>;
    });

// A form of a text's own bytes, which the paragraph join reads too.
template <typename T>
concept ByteForm = TextForm<T> && std::same_as<typename T::In, uint8_t> &&
    requires(const T& form, const uint8_t* p, size_t n, bool last) {
  // The encoding's one check: how much of a block is whole, valid characters.
  { T::Check(p, n, last) } -> std::same_as<TextCheck>;
  // Where the character that holds the byte at x begins; `from`, at or
  // before x, is where one begins.
  { form.CharStart(p, p) } -> std::same_as<const uint8_t*>;
};

}  // namespace kamiori
