// Reading the case files: texts written as UTF-8 with the names CR and LF,
// U+XXXX for any unit, and (empty) for the empty text.
#pragma once

#include <string>
#include <vector>

namespace kamiori::test {

// The units that a notation such as "ab CR LF U+1F600" stands for.
std::u16string ParseUnits(const std::string& notation);

// The same, with ␣ (U+2423) standing for an ASCII space, for the case files
// whose texts hold many spaces.
std::u16string ParseUnitsWithSpaces(const std::string& notation);

// The notation of a text, for messages: every unit outside printable ASCII
// and the common Japanese ranges is shown as U+XXXX.
std::string ShowUnits(const std::u16string& text);

// One row of a case file: its fields split at '|', trimmed, and its line.
struct CaseRow {
  int line;
  std::vector<std::string> fields;
};

// The rows of a case file; blank lines and lines starting with '#' are skipped.
std::vector<CaseRow> ReadCaseFile(const std::string& path);

}  // namespace kamiori::test
