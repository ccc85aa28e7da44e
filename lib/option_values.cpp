/*
 * Turns the text of a command-line value into a field of Options. A reader returns nothing once it
 * has stored the value, and otherwise a message that quotes the refused text. The numeric readers
 * share ParseNumber and add their own limits.
 */
#include "lib/option_values.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "kamiori/policy.h"

namespace kamiori {
namespace {

// A whole decimal number, no sign, no spaces.
std::optional<unsigned long long> ParseNumber(std::string_view text) {
  unsigned long long value = 0;
  if (text.empty()) return std::nullopt;
  // from_chars succeeds on leading digits alone, so the end is compared too: "12a" gives 12 but
  // stops before the a, and is refused. A number that overflows comes back as an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> ReadWidth(const std::string& value, Options& options) {
  const auto width = ParseNumber(value);
  // Clamped before the cast, so that a number too large for long long cannot turn negative; it is
  // tested as kMaxWidth + 1 instead.
  if (!width || !IsValidWidth(static_cast<long long>(std::min<unsigned long long>(*width, kMaxWidth + 1)))) {
    return "'" + value + "' is not a number from 1 to 16383";
  }
  options.width = static_cast<int32_t>(*width);
  return std::nullopt;
}

std::optional<std::string> ReadRange(const std::string& value, Options& options) {
  const size_t colon = value.find(':');
  const auto start = colon == std::string::npos ? std::nullopt : ParseNumber(std::string_view(value).substr(0, colon));
  const auto end = colon == std::string::npos ? std::nullopt : ParseNumber(std::string_view(value).substr(colon + 1));
  constexpr unsigned long long kLargest = 1ULL << 62;
  // The cap keeps both casts below within long long. Only the first colon splits: "3:10:12" leaves
  // "10:12" as the end, which is no number, and ":5" fails on its empty start.
  if (!start || !end || *start > kLargest || *end > kLargest) {
    return "'" + value + "' is not START:END with whole numbers";
  }
  // Equal ends pass, so "5:5" is accepted.
  if (*start > *end) return "START is greater than END in '" + value + "'";
  options.range = UnitRange{static_cast<long long>(*start), static_cast<long long>(*end)};
  return std::nullopt;
}

std::optional<std::string> ReadEncoding(const std::string& value, Options& options) {
  // Stored before it is tested: a refused name leaves the encoding empty, where the other readers
  // change nothing on refusal.
  options.encoding = EncodingFromName(value);
  if (!options.encoding) return "'" + value + "' is none of utf-8, cp932, utf-16le or their other names";
  return std::nullopt;
}

std::optional<std::string> ReadKinsoku(const std::string& value, Options& options) {
  if (value != "window" && value != "jis") return "'" + value + "' is neither window nor jis";
  options.rules.kinsoku = value == "jis" ? Kinsoku::kJis : Kinsoku::kWindow;
  return std::nullopt;
}

std::optional<std::string> ReadPad(const std::string& value, Options& options) {
  // A byte from 0x80 up fails either way: as a signed char it is negative and below 0x20, as an
  // unsigned one it is above 0x7E.
  if (value.size() != 1 || value[0] < 0x20 || value[0] > 0x7E) {
    return "'" + value + "' is not one printable ASCII character";
  }
  options.rules.pad = static_cast<char16_t>(value[0]);
  return std::nullopt;
}

std::optional<std::string> ReadMeasure(const std::string& value, Options& options) {
  if (value == "cp932") {
    options.rules.measure = Measure::kCp932;
  } else if (value == "utf-8") {
    options.rules.measure = Measure::kUtf8;
  } else if (value == "columns") {
    options.rules.measure = Measure::kColumns;
  } else {
    return "'" + value + "' is none of cp932, utf-8, columns";
  }
  return std::nullopt;
}

std::optional<std::string> ReadAmbiguous(const std::string& value, Options& options) {
  if (value != "narrow" && value != "wide") return "'" + value + "' is neither narrow nor wide";
  options.rules.ambiguousWide = value == "wide";
  return std::nullopt;
}

std::optional<std::string> ReadOutput(const std::string& value, Options& options) {
  options.output = value;
  return std::nullopt;
}

std::optional<std::string> ReadInput(const std::string& value, Options& options) {
  options.input = value;
  return std::nullopt;
}

}  // namespace kamiori
