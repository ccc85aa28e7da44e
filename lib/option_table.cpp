/*
 * Builds kamiori's options as data: three private functions each return one group, and
 * OptionGroups joins the groups into one vector that its callers share. An entry starts from a
 * factory for its kind and is filled by chained calls with its texts, its relations to other
 * options and, where there is something to store, the function that stores it. Nothing is parsed
 * or checked here: the table holds pointers to readers and to setters without captures, and an
 * Options changes only when one of them is called. Relations name other options by plain strings,
 * so the compiler does not notice a misspelt or renamed one.
 */
#include "lib/option_table.h"

#include "lib/option_values.h"

namespace kamiori {
namespace {

// Options that say what the text is and how it is read and written.
OptionGroup TextOptions() {
  // --lf and --crlf both write lineEnds, and --encoding and --raw both write encoding; without the
  // exclusions, whichever was stored last would silently win. One side of each pair names the
  // other: --crlf excludes --lf, and --lf lists nothing. The range 1 to 16383 and the default 50
  // are typed by hand into both texts of --width, while the default that takes effect is the
  // initial value of Options::width, so a new default has to be changed in all three places. The
  // reasons given to CommandLineOnly mark --range and --raw as options that the library does not
  // take.
  return {"", "", {
      Value("-w,--width", "N")
          .Help("Bytes per line, 1 to 16383 (default 50)")
          .Manual(R"(Bytes per line, 1 to 16383; the default is 50.)")
          .Reads(ReadWidth),
      Value("-r,--range", "START:END")
          .Help("Re-break only units START to END (UTF-16 units, a line\n"
                "break counting two); the rest stays as it is")
          .Manual(R"(Re-break only the UTF-16 units
.I START
to
.I END
of the text and keep the rest as it is.
A line break counts two units, as the window of Kamiori counts them.)")
          .CommandLineOnly("a program gives the library the text to re-break")
          .Reads(ReadRange),
      Value("-e,--encoding", "NAME")
          .Help("Input and output: utf-8 (utf8), cp932 (ms932,\n"
                "windows-31j, sjis, shift_jis, shift-jis: Shift_JIS\n"
                "means code page 932 here) or utf-16le (utf16le), in\n"
                "any case; default: as the byte order mark, else utf-8")
          .Manual(R"(The encoding of input and output; names are case-insensitive:
.RS
.TP
.B utf\-8
also
.BR utf8 .
.TP
.B cp932
also
.BR ms932 ,
.BR windows\-31j ,
.BR sjis ,
.BR shift_jis ,
.BR shift\-jis .
Shift_JIS means Windows' code page 932 here.
.TP
.B utf\-16le
also
.BR utf16le .
.RE
.IP
A byte order mark that contradicts
.I NAME
is an error.)")
          .Reads(ReadEncoding),
      Flag("--lf")
          .Help("End lines with LF (default: as the input)")
          .Manual(R"(End every output line with LF (the default follows the input).)")
          .Sets([](Options& options) { options.lineEnds = LineEnds::kLf; }),
      Flag("--crlf")
          .Help("End lines with CR LF (default: as the input)")
          .Manual(R"(End every output line with CR LF (the default follows the input).)")
          .Excludes({"--lf"})
          .Sets([](Options& options) { options.lineEnds = LineEnds::kCrLf; }),
      Flag("--best-fit")
          .Help("On cp932 output, write Windows' substitute for a\n"
                "character without an exact form instead of failing")
          .Manual(R"(On cp932 output, write Windows' substitute for a character that has no
exact form instead of failing.)")
          .Sets([](Options& options) { options.bestFit = true; }),
      Flag("--raw")
          .Help("Input and output are the engine's own UTF-16LE\n"
                "units, nothing translated; cannot be used with\n"
                "-e, --lf, --crlf or --best-fit")
          .Manual(R"(Read and write the engine's own UTF-16LE units, nothing translated.
Cannot be used with
.BR \-e ,
.BR \-\-lf ,
.B \-\-crlf
or
.BR \-\-best\-fit .)")
          .Excludes({"--encoding", "--lf", "--crlf", "--best-fit"})
          .CommandLineOnly("the library reads and writes text in its encodings")
          .Sets([](Options& options) { options.encoding = Encoding::kRaw; }),
  }};
}

// The rules beyond the window's hung marks.
OptionGroup RuleOptions() {
  // The setters here write fields of options.rules, except --reflow's, which writes options.reflow
  // and gets the two rules it needs through Implies. Refusals count for implied flags too:
  // --reflow has no Refuses of its own, but with --range it falls under --indent's, because it
  // turns --indent on. --pad is read like a value, not set like a flag: a bare --pad hands ReadPad
  // the absent value, a space, and --pad=. hands it a full stop. --ambiguous needs --measure
  // columns to be given even for narrow, its default.
  return {"Rules beyond the hung marks", R"(With any of these options each line is chosen whole: it takes what fits
into the width exactly (a single character wider than the width, with the
marks joined to it, stands alone), it never ends inside a grapheme cluster
(a kana and its combining sound mark, an emoji with its skin tone or joined
by ZWJ, a flag), and the text's own line breaks always end lines.
In columns a cluster is as wide as its first character, a flag 2.
They combine with each other and with
.BR \-r ,
.BR \-e ,
.BR \-\-lf ,
.B \-\-crlf
and
.BR \-\-raw .)", {
      Flag("--fit")
          .Help("No line wider than WIDTH: a mark that would hang\n"
                "moves to the next line with what comes before it")
          .Manual(R"(No line is wider than the width: a closing mark that would hang moves to
the next line together with what comes before it.
Example:
.B kamiori \-w 20 \-\-fit form.txt)")
          .Sets([](Options& options) { options.rules.fit = true; }),
      Value("--kinsoku", "window|jis")
          .Help("window (the hung marks above) or jis: JIS X 4051\n"
                "sets of characters that never begin a line (」 ー ぁ\n"
                "！ 、 and the like) or end one (「 （ and the like)")
          .Manual(R"(.B window
(the default) hangs the marks above;
.B jis
keeps the JIS X 4051 sets: closing brackets and quotes, iteration marks,
the prolonged sound mark, small kana, hyphens and wave dashes, middle dot,
colon, semicolon, exclamation and question marks and the commas and full
stops never begin a line, opening brackets and quotes (and a straight quote
after a space) never end one, and two ellipses, two-dot leaders, em dashes
or horizontal bars side by side never part.
Without
.BR \-\-fit ,
one comma or full stop may hang at the end of a line.
Example:
.B kamiori \-w 30 \-\-kinsoku jis a.txt)")
          .Reads(ReadKinsoku),
      Flag("--words")
          .Help("End lines as in prose: the spaces at a break go; a\n"
                "word (1,234 URLs --opts) that fits is never split;\n"
                "brackets stay with their content")
          .Manual(R"(End lines as a typesetter would in prose: the spaces at which a line is
broken are dropped (a text line's indentation stays); a word, a run of
Latin letters, digits and ASCII punctuation without a space (numbers such
as 1,234,567, dates, codes, options, URLs and mail addresses), is never
split unless it alone is wider than the width, and a comma or full stop
inside it does not hang; an opening bracket or quote never ends a line and
a closing one never begins one.
A word wider than the width begins a line of its own and is cut, leaving
two characters or more on its last piece.
Example:
.B kamiori \-w 72 \-\-words mail.txt)")
          .Sets([](Options& options) { options.rules.words = true; }),
      Flag("--indent")
          .Help("A broken line's quote marks (> ＞) and indentation\n"
                "begin the lines it goes on with; a list item's go on\n"
                "after its marker (・ - 1. (1) ①: a hanging indent)")
          .Manual(R"(A line that the width breaks carries its text line's prefix onto the lines
it goes on with: the quote marks (\fB>\fR or the full-width form, each
with one space of its own) and the indentation (ASCII spaces) after them, written again as they stand.
A list item (a line whose text begins with a bullet such as the middle
dot, a hyphen, asterisk or plus sign and a space, a number with a full stop
or a parenthesis, a parenthesized or a circled number) goes on after spaces
as wide as its marker: a hanging indent.
The prefix counts toward the width; one that leaves no width is text like
any other.
An ideographic space that begins a paragraph is not repeated.
Example:
.B kamiori \-w 40 \-\-indent notes.txt)")
          .Refuses({"--range", "--raw"}, "works on whole lines of the text")
          .Sets([](Options& options) { options.rules.indent = true; }),
      Flag("--reflow")
          .Help("Join the lines of each paragraph, then break them\n"
                "again; a paragraph ends at an empty line, a change of\n"
                "quote level or indentation, a list item, a line that\n"
                "begins with 　 (U+3000), a line the writer ended early;\n"
                "table rows and signatures stay. Implies --indent and\n"
                "--words")
          .Manual(R"(Join the lines of each paragraph, then break them again: for text that was
wrapped before, such as a mail.
A paragraph ends at an empty line or a line of only quote marks, where the
quote level or the indentation changes, before a list item and before a line
that begins with an ideographic space; the lines after a list item indented
as far as its text join it.
A line that the writer ended early ends its paragraph too, and stays as it
is (a greeting, an address, the line of a poem): one that, with the first
word or character of the next line, is still narrower than the widest line
so far at its quote level that went on to another line and could have been
broken, by more than a full-width mark.
A table row or code (two spaces or more, but after a sentence, or a tab,
between its words), and every line from a signature's separator
.RB ( "\-\- " )
to the end of its quote level, stands alone.
Lines join without a space, but for one ASCII space between two narrow
characters (Latin letters, digits, ASCII punctuation), and between a narrow
character and a Japanese letter where the text's own lines mostly put one
there.
The spaces at which a line is broken are dropped.
Implies
.B \-\-indent
and
.BR \-\-words .
Example:
.B kamiori \-w 40 \-\-reflow reply.txt)")
          .Implies({"--indent", "--words"})
          .Sets([](Options& options) { options.reflow = true; }),
      // Phrases take in words, and --pad takes in --fit, in the engine's
      // rules themselves (Policy::Words, Policy::Fits).
      Flag("--phrases")
          .Help("Break Japanese between phrases (BudouX's model), at\n"
                "spaces and at words' edges; a phrase that does not\n"
                "fit moves whole; implies --words")
          .Manual(R"(Break Japanese between phrases (bunsetsu, such as
.IR "kyou wa | yoi | tenki desu." )
as the BudouX segmenter's Japanese model finds them: a line ends at the last
phrase boundary, spaces or edge of a word that fits, and brackets stay with
their content; a phrase that does not fit moves whole to the next line,
and one longer than a line begins a line of its own and is broken inside,
at a bracket's edge if it has one.
The kinsoku rules still hold, the text's own line breaks end phrases, and
it implies
.BR \-\-words .
Example:
.B kamiori \-w 20 \-\-phrases story.txt)")
          .Sets([](Options& options) { options.rules.phrases = true; }),
      OptionalValue("--pad", "C", " ")
          .Help("Pad every line to WIDTH with C, one printable ASCII\n"
                "character (default a space); implies --fit")
          .Manual(R"(Pad every line to exactly the width with
.IR C ,
one printable ASCII character (a space by default).
Implies
.BR \-\-fit .
Example:
.B kamiori \-w 16 \-\-pad=. receipt.txt)")
          .Reads(ReadPad),
      Value("--measure", "cp932|utf-8|columns")
          .Help("What WIDTH counts: cp932 bytes (default), utf-8\n"
                "bytes, or terminal columns (East Asian Width)")
          .Manual(R"(What the width counts: code page 932 bytes (the default), UTF-8 bytes, or
terminal columns by East Asian Width (wide and full-width characters count
2).
Example:
.B kamiori \-w 40 \-\-measure utf\-8 db.txt)")
          .Reads(ReadMeasure),
      Value("--ambiguous", "narrow|wide")
          .Help("With --measure columns: East Asian Ambiguous\n"
                "characters (§ ° ○ and the like) count 1 (narrow,\n"
                "default) or 2 (wide)")
          .Manual(R"(With
.BR "\-\-measure columns" :
East Asian Ambiguous characters count 1 (narrow, the default) or 2 (wide).)")
          .Requires("--measure", "columns")
          .Reads(ReadAmbiguous),
  }};
}

// This group mixes kinds that must be told apart by whoever walks the table. --output and FILE
// carry a reader, while the help and version entries have neither reader nor setter, so both
// function pointers stay null there and must not be called without a look at the kind or the
// pointer. FILE has a help text but no manual text, and the empty string keeps it out of the
// manual page's list of entries.
OptionGroup OtherOptions() {
  // The manual texts are raw strings, so what stands between the parentheses reaches roff
  // unchanged, backslashes and line breaks included. A request such as .I OUTFILE works only with
  // its dot in the first column, which is why these lines are not indented with the code around
  // them; indenting them would turn requests into ordinary text. A closing parenthesis directly
  // followed by a double quote would end the string early, so a text that needs that pair needs
  // another raw string delimiter. The help texts are ordinary strings and need \n for each line
  // break.
  return {"Other options", "", {
      Value("-o,--output", "OUTFILE")
          .Help("Write the result to OUTFILE, replaced only when\n"
                "the run succeeds")
          .Manual(R"(Write the result to
.IR OUTFILE :
to a temporary file beside it, renamed to
.I OUTFILE
when the run succeeds, so that
.I OUTFILE
is never left partial.
.I OUTFILE
may name the input.)")
          .CommandLineOnly("the library gives the result to its caller")
          .Reads(ReadOutput),
      HelpFlag("-h,--help")
          .Help("Print this help message and exit")
          .Manual(R"(Print a summary of the options and exit.)"),
      VersionFlag("--version")
          .Help("Print the version and exit")
          .Manual(R"(Print the version and exit.)"),
      // Described by the manual page's synopsis and description.
      File("FILE")
          .Help("Input file; - or absent for standard input")
          .Reads(ReadInput),
  }};
}

}  // namespace

// Gives the one table, built during the first call and the same object on every later one. The
// order of the groups and of the entries within them is part of the result, so moving an entry
// moves it in what is printed from the table. The group without a heading has to stay first: its
// entries would otherwise appear to belong to the heading before them.
const std::vector<OptionGroup>& OptionGroups() {
  // A static local is initialised once even when several threads make the first call together: the
  // others wait until the vector is complete. If building it throws, for instance when memory runs
  // out, it counts as not built and the next call tries again. The braces copy each finished group
  // into the vector, since an initializer list's elements cannot be moved from; that cost is paid
  // only once. Building on first use also avoids depending on the order in which static objects of
  // different source files are initialised.
  static const std::vector<OptionGroup> groups = {TextOptions(), RuleOptions(), OtherOptions()};
  // The vector is const and never grows after it is built, so references and pointers to its
  // groups and definitions stay valid until static objects are destroyed at exit, and threads may
  // read it together without a lock. Callers must not free it, and one that wants a changed
  // definition has to copy it first.
  return groups;
}

}  // namespace kamiori
