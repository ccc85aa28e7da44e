// The lines of each paragraph joined into one text line, for --reflow, on a
// text's own bytes (UTF-8, code page 932 or UTF-16LE), streaming: the bytes
// come in blocks of any size, cut anywhere, and the result is the same
// however they are cut. At most kHeldBytes are held back between blocks, so
// a text of one endless paragraph never is held whole.
//
// A paragraph ends at an empty line or a line of only its prefix
// (ReadLinePrefix), where the quote level or the indentation changes,
// before a list item and before a line that begins (after its prefix) with
// U+3000. A list item's continuation lines are those after it of the same
// quote level indented at least as far as its text (the spaces after its
// last quote mark, that mark's own too, and the marker's width by the
// measure): they join the item, as the lines that --indent writes for it do.
// A line that the writer set apart stands alone, joined to nothing and
// nothing joined to it: a table row or code (a run of two spaces or more,
// but not after a sentence's end, or a tab, between its characters), and
// from a signature's separator (a line of `--`, alone or with one space) to
// the end of its quote level, every line.
//
// A line that the writer ended early ends its paragraph too (a greeting, an
// address, a poem's line): one that, with the first unit of the next line's
// text added (a word, a character with the marks that may not begin a line
// after it, or with phrases a phrase), is narrower than the writer's wrap
// width by more than a full-width mark (、) takes by the measure. That width
// is, at its quote level, the widest line read so far that was followed by
// another of its paragraph and has a place where it could have been broken
// (its line ends not counted, nor its prefix left out); the lines of the
// current paragraph are read up to kParagraphLookBytes ahead before a line
// of it is judged. A line longer than kLineLookBytes is never judged early,
// and does not count toward the width.
//
// Joining a line to the one before drops the line break, the line's prefix,
// the spaces at the end of the line before and at the start of the line;
// one ASCII space goes between the two where both neighbouring characters
// are narrow (neither East Asian Wide nor Fullwidth), and between a narrow
// one and a Japanese letter where more than half of such places inside the
// lines read so far have a space: `hello` / `world` give `hello world`,
// `Kamiori` / `で折る` give `Kamioriで折る`, or `Kamiori で折る` in a text
// that writes `Kamiori で折る`.
// Every other byte of the text stays as it stands, its line breaks (LF or
// CR LF) between paragraphs too, but for a run of spaces longer than
// kMostSpaces, which is cut to that length.
//
// The bytes must be valid (CheckText); a byte order mark is not expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kamiori/byte_encoding.h"
#include "kamiori/reshaper.h"

namespace kamiori {

// Where a narrow character and a Japanese letter meet inside lines: with
// spaces between them, or none.
struct EdgeCounts {
  uint64_t spaced = 0;
  uint64_t unspaced = 0;
  // More than half of them have a space; none seen, no.
  bool UsuallySpaced() const { return spaced > unspaced; }
};

// A line is read this far at most before it is joined: a longer one is
// prose, a table row or code only by what this much of it shows.
inline constexpr size_t kLineLookBytes = 4096;
// The lines of a paragraph are read this far past the start of one before
// it is joined to the line before: the writer's wrap width is told by them.
inline constexpr size_t kParagraphLookBytes = 16384;

class ParagraphJoiner {
 public:
  // Bytes held back between calls, at most: a line break, the lines of the
  // paragraph read ahead of it (kParagraphLookBytes), and the prefix
  // (LinePrefixReach) and as much of the last of them as decides whether it
  // is joined (kLineLookBytes).
  static constexpr size_t kHeldBytes = 2 + kParagraphLookBytes + LinePrefixReach<uint8_t>() + kLineLookBytes + 4;

  // Spaces written in a row, at most: more than a line of the widest width
  // holds after the widest prefix. A longer run is re-broken as this one
  // is (lines break inside it, and drop the spaces at their breaks), and
  // is not written out whole.
  static constexpr uint64_t kMostSpaces = kMaxWidth + kLinePrefixChars + 2;

  // `policy`: its measure (and ambiguousWide) gives widths, its kinsoku and
  // phrases the first unit of a line.
  ParagraphJoiner(ByteEncoding encoding, const Policy& policy);

  // Joins the next bytes of the text; `last`: the text ends with them.
  // Appends the result to `out`.
  void Write(const uint8_t* in, size_t n, bool last, std::string& out);

  // Bytes received and not yet joined (at most kHeldBytes after a call).
  size_t Held() const { return carry_.size(); }

  ~ParagraphJoiner();
  ParagraphJoiner(ParagraphJoiner&&) noexcept;

  // What is known of the text so far, kept between calls
  // (engine/stream/paragraph_join.cpp).
  struct State;

 private:
  // Joins what it can of [in, in + n); gives the bytes it consumed.
  size_t Join(const uint8_t* in, size_t n, bool last, std::string& out);

  const ByteEncoding encoding_;
  const Policy policy_;
  std::unique_ptr<State> state_;
  std::vector<uint8_t> carry_;
};

// The whole text joined at once.
std::string JoinParagraphs(ByteEncoding encoding, const std::string& text, const Policy& policy);

}  // namespace kamiori
