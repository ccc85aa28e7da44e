/*
 * Holds the fixed prose of the help as two strings laid out by hand. Adjacent literals are joined
 * with nothing between them, so a line without its own \n would run into the next. The header must
 * stay included: its extern declarations give the constants external linkage, which a const at
 * namespace scope otherwise lacks.
 */
#include "cli/help_text.h"

namespace kamiori::cli {

// Ends without a newline, which suits HelpFormatter::make_usage: it appends one after the app's
// description.
const char* const kHelpDescription =
    "Re-breaks Japanese text into lines of at most WIDTH code page 932 bytes: a\n"
    "character counts two bytes when its CP932 form is double-byte, else one.\n"
    "Closing marks (、 。 ） , . )) that would begin a line are hung at the end of\n"
    "the previous one. Reads FILE, or standard input when FILE is - or absent,\n"
    "and writes the result to standard output.";

// The results shown depend on the width beside them, so a changed width or text means working them
// out again. At -w 24, "> Thanks for the quote." takes 23 bytes and " We" would make 26; "> We
// will reply by" takes 18 and " Friday." would make 26. At -w 10 the five kana fill the 10 bytes,
// and the 、 after them hangs.
const char* const kHelpFooter =
    "Examples:\n"
    "  kamiori -w 40 notes.txt              lines of at most 40 bytes\n"
    "  kamiori -e sjis -o out.txt in.txt    Shift_JIS in and out, result in out.txt\n"
    "  kamiori -r 120:480 draft.txt         re-break only units 120 to 480\n"
    "  printf 'あいうえお、かきくけこ' | kamiori -w 10\n"
    "  kamiori -w 20 --fit form.txt         no line wider than 20 bytes, nothing hangs\n"
    "  kamiori -w 30 --kinsoku jis a.txt    no line begins with 」 ー っ ！ or ends with 「\n"
    "  kamiori -w 72 --words mail.txt       English words kept whole\n"
    "  kamiori -w 20 --phrases story.txt    lines end between phrases (今日は|晴れです)\n"
    "  kamiori -w 24 --reflow reply.txt     a wrapped, quoted mail re-flowed: it turns\n"
    "                                       > Thanks for the quote. We will\n"
    "                                       > reply by Friday.\n"
    "                                       into\n"
    "                                       > Thanks for the quote.\n"
    "                                       > We will reply by\n"
    "                                       > Friday.\n"
    "  kamiori -w 16 --pad=. receipt.txt    every line exactly 16 bytes, filled with .\n"
    "  kamiori -w 40 --measure utf-8 db.txt lines of at most 40 UTF-8 bytes\n"
    "  kamiori -w 80 --measure columns a.md lines of at most 80 terminal columns\n"
    "\n"
    "Text as Windows writes it: a byte order mark (EF BB BF, FF FE) names the\n"
    "encoding when -e does not, and stays at the start of the result, not\n"
    "counted; the result's line ends are those of the input's first line break.\n"
    "Every line of the input is kept, empty ones too.\n"
    "\n"
    "With --fit, --kinsoku jis, --words, --phrases, --indent, --reflow, --pad or\n"
    "another --measure each line is chosen whole: it takes what fits into WIDTH\n"
    "exactly (a single character wider than WIDTH, with the marks joined to it,\n"
    "stands alone), it never ends inside a grapheme cluster (か + ゛, 👍🏽, a\n"
    "flag), and the text's line breaks always end lines. They combine with each\n"
    "other and with -e, --lf and --crlf; all but --indent and --reflow also with\n"
    "-r and --raw (on the engine's own units, with the window's handling of the\n"
    "text's first and last line).\n"
    "\n"
    "Exit status: 0 done, 1 bad input (the message names the file, and the\n"
    "byte offset when a byte is at fault), 2 bad usage.\n";

}  // namespace kamiori::cli
