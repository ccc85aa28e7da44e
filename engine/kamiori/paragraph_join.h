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

class ParagraphJoiner {
 public:
  // Bytes held back between calls, at most: a line break and the line
  // after it, its prefix (LinePrefixReach) and as much of its text as
  // decides whether it is joined (kLineLookBytes).
  static constexpr size_t kHeldBytes = 2 + LinePrefixReach<uint8_t>() + kLineLookBytes + 4;

  // Spaces written in a row, at most: more than a line of the widest width
  // holds after the widest prefix. A longer run is re-broken as this one
  // is (lines break inside it, and drop the spaces at their breaks), and
  // is not written out whole.
  static constexpr uint64_t kMostSpaces = kMaxWidth + kLinePrefixChars + 2;

  // `measure`: its measure (and ambiguousWide) gives a list marker's width.
  ParagraphJoiner(ByteEncoding encoding, const Policy& measure);

  // Joins the next bytes of the text; `last`: the text ends with them.
  // Appends the result to `out`.
  void Write(const uint8_t* in, size_t n, bool last, std::string& out);

  // Bytes received and not yet joined (at most kHeldBytes after a call).
  size_t Held() const { return carry_.size(); }

  // What is known of the text so far, kept between calls.
  struct State {
    bool atTextStart = true;
    // The paragraph of the current line; not open after a line of only its
    // prefix, which nothing joins.
    bool open = false;
    bool list = false;
    uint32_t quoteLevel = 0;
    uint32_t indent = 0;
    // A list item's continuation lines: at least this many spaces after
    // the last quote mark (its own space too).
    uint32_t hanging = 0;
    // ASCII spaces read and not yet written: dropped if the line is joined.
    uint64_t heldSpaces = 0;
    // A line was joined, and its first character other than a space is to
    // come: a space goes before it when both it and lastCode are narrow.
    bool joining = false;
    char32_t lastCode = 0;  // the last character written other than a space
    // Lines read so far: how they space narrow characters beside Japanese
    // letters, which a join follows.
    EdgeCounts edges;
    // The current line is a table row or code, or a signature's: nothing
    // joins it.
    bool standsAlone = false;
    // After a signature's separator (`-- `), up to the end of its quote
    // level, every line stands alone.
    bool signature = false;
    uint32_t signatureLevel = 0;
  };

 private:
  // Joins what it can of [in, in + n); gives the bytes it consumed.
  size_t Join(const uint8_t* in, size_t n, bool last, std::string& out);

  const ByteEncoding encoding_;
  const Policy measure_;
  State state_;
  std::vector<uint8_t> carry_;
};

// The whole text joined at once.
std::string JoinParagraphs(ByteEncoding encoding, const std::string& text, const Policy& measure);

}  // namespace kamiori
