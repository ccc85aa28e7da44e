#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <sstream>
#include <string_view>

#include "cli/help_formatter.h"
#include "kamiori/reshaper.h"

namespace kamiori::cli {
namespace {

constexpr const char* kDescription =
    "Re-breaks Japanese text into lines of at most WIDTH code page 932 bytes: a\n"
    "character counts two bytes when its CP932 form is double-byte, else one.\n"
    "Closing marks (、 。 ） , . )) that would begin a line are hung at the end of\n"
    "the previous one. Reads FILE, or standard input when FILE is - or absent,\n"
    "and writes the result to standard output.";

constexpr const char* kExamples =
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

// A whole decimal number, no sign, no spaces.
std::optional<unsigned long long> ParseNumber(std::string_view text) {
  unsigned long long value = 0;
  if (text.empty()) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string UsageError(const std::string& reason) { return UsageFailure(reason).what(); }

}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options& options) {
  CLI::App app(kDescription, "kamiori");
  app.footer(kExamples);
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_version_flag("--version", "kamiori " KAMIORI_VERSION, "Print the version and exit");

  std::string widthText = "50";
  std::string rangeText;
  std::string encodingText;
  bool raw = false;
  bool lf = false;
  bool crlf = false;
  app.add_option("-w,--width", widthText, "Bytes per line, 1 to 16383 (default 50)")
      ->type_name("N");
  auto* range = app.add_option("-r,--range", rangeText,
                 "Re-break only units START to END (UTF-16 units, a line\n"
                 "break counting two); the rest stays as it is")
      ->type_name("START:END");
  auto* encoding = app.add_option("-e,--encoding", encodingText,
                                  "Input and output: utf-8 (utf8), cp932 (ms932,\n"
                                  "windows-31j, sjis, shift_jis, shift-jis: Shift_JIS\n"
                                  "means code page 932 here) or utf-16le (utf16le), in\n"
                                  "any case; default: as the byte order mark, else utf-8")
                      ->type_name("NAME");
  auto* lfFlag = app.add_flag("--lf", lf, "End lines with LF (default: as the input)");
  auto* crlfFlag = app.add_flag("--crlf", crlf, "End lines with CR LF (default: as the input)")->excludes(lfFlag);
  auto* bestFit = app.add_flag("--best-fit", options.bestFit,
                               "On cp932 output, write Windows' substitute for a\n"
                               "character without an exact form instead of failing");
  app.add_flag("--raw", raw,
               "Input and output are the engine's own UTF-16LE\n"
               "units, nothing translated; cannot be used with\n"
               "-e, --lf, --crlf or --best-fit")
      ->excludes(encoding)
      ->excludes(lfFlag)
      ->excludes(crlfFlag)
      ->excludes(bestFit);
  bool fit = false;
  bool words = false;
  bool phrases = false;
  std::string kinsokuText = "window";
  std::string padText;
  std::string measureText = "cp932";
  std::string ambiguousText = "narrow";
  app.add_flag("--fit", fit,
               "No line wider than WIDTH: a mark that would hang\n"
               "moves to the next line with what comes before it");
  app.add_option("--kinsoku", kinsokuText,
                 "window (the hung marks above) or jis: JIS X 4051\n"
                 "sets of characters that never begin a line (」 ー ぁ\n"
                 "！ 、 and the like) or end one (「 （ and the like)")
      ->type_name("window|jis");
  app.add_flag("--words", words,
               "Never break inside a run of ASCII letters and digits\n"
               "that fits on a line");
  bool indent = false;
  app.add_flag("--indent", indent,
               "A broken line's quote marks (> ＞) and indentation\n"
               "begin the lines it goes on with; a list item's go on\n"
               "after its marker (・ - 1. (1) ①: a hanging indent)");
  app.add_flag("--reflow", options.reflow,
               "Join the lines of each paragraph, then break them\n"
               "again; a paragraph ends at an empty line, a change of\n"
               "quote level or indentation, a list item, a line that\n"
               "begins with 　 (U+3000). Implies --indent and --words");
  app.add_flag("--phrases", phrases,
               "Break Japanese between phrases (BudouX's model); a\n"
               "phrase longer than a line begins one and is broken\n"
               "inside; implies --words");
  auto* pad = app.add_flag("--pad{ }", padText,
                           "Pad every line to WIDTH with C, one printable ASCII\n"
                           "character (default a space); implies --fit")
                  ->type_name("");
  app.add_option("--measure", measureText,
                 "What WIDTH counts: cp932 bytes (default), utf-8\n"
                 "bytes, or terminal columns (East Asian Width)")
      ->type_name("cp932|utf-8|columns");
  auto* ambiguous = app.add_option("--ambiguous", ambiguousText,
                                   "With --measure columns: East Asian Ambiguous\n"
                                   "characters (§ ° ○ and the like) count 1 (narrow,\n"
                                   "default) or 2 (wide)")
                        ->type_name("narrow|wide");
  app.add_option("-o,--output", options.output,
                 "Write the result to OUTFILE, replaced only when\n"
                 "the run succeeds")
      ->type_name("OUTFILE");
  app.add_option("FILE", options.input, "Input file; - or absent for standard input")->type_name("");

  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  if (argv.empty()) argv.push_back("kamiori");
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    const int code = app.exit(e, out, err);
    if (code == static_cast<int>(CLI::ExitCodes::Success)) return {false, kExitOk, out.str(), ""};
    return {false, kExitUsage, "", UsageError(e.what())};
  }

  const auto width = ParseNumber(widthText);
  if (!width || !IsValidWidth(static_cast<long long>(std::min<unsigned long long>(*width, kMaxWidth + 1)))) {
    return {false, kExitUsage, "", UsageError("--width: '" + widthText + "' is not a number from 1 to 16383")};
  }
  options.width = static_cast<int32_t>(*width);

  if (range->count() > 0) {
    const size_t colon = rangeText.find(':');
    const auto start = colon == std::string::npos ? std::nullopt : ParseNumber(std::string_view(rangeText).substr(0, colon));
    const auto end = colon == std::string::npos ? std::nullopt : ParseNumber(std::string_view(rangeText).substr(colon + 1));
    constexpr unsigned long long kLargest = 1ULL << 62;
    if (!start || !end || *start > kLargest || *end > kLargest) {
      return {false, kExitUsage, "", UsageError("--range: '" + rangeText + "' is not START:END with whole numbers")};
    }
    if (*start > *end) {
      return {false, kExitUsage, "", UsageError("--range: START is greater than END in '" + rangeText + "'")};
    }
    options.range = UnitRange{static_cast<long long>(*start), static_cast<long long>(*end)};
  }

  if (raw) {
    options.encoding = Encoding::kRaw;
  } else if (encoding->count() > 0) {
    options.encoding = EncodingFromName(encodingText);
    if (!options.encoding) {
      return {false, kExitUsage, "",
              UsageError("--encoding: '" + encodingText + "' is none of utf-8, cp932, utf-16le or their other names")};
    }
  }
  options.lineEnds = lf ? LineEnds::kLf : crlf ? LineEnds::kCrLf : LineEnds::kAsInput;

  if ((indent || options.reflow) && (range->count() > 0 || raw)) {
    return {false, kExitUsage, "",
            UsageError(std::string(options.reflow ? "--reflow" : "--indent") +
                       " works on whole lines of the text: it cannot be used with -r/--range or --raw")};
  }
  options.rules.indent = indent || options.reflow;
  options.rules.dropsBreakSpaces = options.reflow;
  options.rules.fit = fit;
  options.rules.words = words || options.reflow;
  options.rules.phrases = phrases;
  if (kinsokuText == "window" || kinsokuText == "jis") {
    options.rules.kinsoku = kinsokuText == "jis" ? Kinsoku::kJis : Kinsoku::kWindow;
  } else {
    return {false, kExitUsage, "", UsageError("--kinsoku: '" + kinsokuText + "' is neither window nor jis")};
  }
  if (pad->count() > 0) {
    if (padText.size() != 1 || padText[0] < 0x20 || padText[0] > 0x7E) {
      return {false, kExitUsage, "", UsageError("--pad: '" + padText + "' is not one printable ASCII character")};
    }
    options.rules.pad = static_cast<char16_t>(padText[0]);
  }
  if (measureText == "cp932") {
    options.rules.measure = Measure::kCp932;
  } else if (measureText == "utf-8") {
    options.rules.measure = Measure::kUtf8;
  } else if (measureText == "columns") {
    options.rules.measure = Measure::kColumns;
  } else {
    return {false, kExitUsage, "", UsageError("--measure: '" + measureText + "' is none of cp932, utf-8, columns")};
  }
  if (ambiguousText != "narrow" && ambiguousText != "wide") {
    return {false, kExitUsage, "", UsageError("--ambiguous: '" + ambiguousText + "' is neither narrow nor wide")};
  }
  if (ambiguous->count() > 0 && options.rules.measure != Measure::kColumns) {
    return {false, kExitUsage, "", UsageError("--ambiguous: only with --measure columns")};
  }
  options.rules.ambiguousWide = ambiguousText == "wide";
  return {true, kExitOk, "", ""};
}

}  // namespace kamiori::cli
