/*
 * Turns rows of a text file into trimmed fields, and converts between a word notation and UTF-16
 * units. The caller passes a field on to a parser itself, as reading a file leaves the notation
 * undecoded. The functions share no state.
 */
#include "case_text.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "utf.h"

namespace kamiori::test {
namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::u16string ParseUnits(const std::string& notation) {
  std::u16string out;
  std::istringstream words(notation);
  std::string w;
  // Whitespace only separates words and is dropped: "ab CR cd" gives ab, a carriage return and cd,
  // with no spaces.
  while (words >> w) {
    if (w == "CR") {
      out += u'\r';
    } else if (w == "LF") {
      out += u'\n';
    } else if (w == "(empty)") {
    } else if (w.size() > 2 && w.compare(0, 2, "U+") == 0) {
      // stoul throws when no hex digit follows the prefix.
      AppendCodePoint(out, static_cast<char32_t>(std::stoul(w.substr(2), nullptr, 16)));
    } else {
      out += ToUtf16(w);
    }
  }
  return out;
}

std::u16string ParseUnitsWithSpaces(const std::string& notation) {
  std::u16string units = ParseUnits(notation);
  // Replaced only after parsing, since a real space would have been lost as a separator.
  std::replace(units.begin(), units.end(), u'\u2423', u' ');
  return units;
}

std::string ShowUnits(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    char buf[16];
    if (u == u'\r') {
      out += " CR ";
    } else if (u == u'\n') {
      out += " LF ";
    } else if (u >= 0x20 && u < 0x7F) {
      out += static_cast<char>(u);
    } else if (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) {
      // The three-byte UTF-8 form: U+3042 becomes E3 81 82. Surrogates have none, so they are
      // shown by number.
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      std::snprintf(buf, sizeof buf, " U+%04X ", static_cast<unsigned>(u));
      out += buf;
    }
  }
  return out;
}

std::vector<CaseRow> ReadCaseFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<CaseRow> rows;
  std::string line;
  // Skipped lines count too, so a row's number matches the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    CaseRow row{number, {}};
    // An empty field after a final '|' is not stored: "a|" gives one field.
    std::istringstream fields(t);
    std::string f;
    while (std::getline(fields, f, '|')) row.fields.push_back(Trim(f));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace kamiori::test
