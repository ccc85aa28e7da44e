// The table generators' one way to write a property of all of Unicode: runs
// of code points first .. last with one value, as a C++ array of rows
// `{0xFIRST, 0xLAST, NAME}`. Header-only; each generator names the values.
#pragma once

#include <unicode/umachine.h>

#include <cstdio>
#include <vector>

namespace unicode_runs {

struct Run {
  UChar32 first;
  UChar32 last;
  const char* name;
};

// Groups every code point by nameOf(c), one pointer per value (equal values
// must give the same pointer). Fails, naming the code point, where nameOf
// gives none.
template <typename NameOf>
bool Collect(const char* tool, NameOf nameOf, std::vector<Run>& runs) {
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    const char* name = nameOf(c);
    if (!name) {
      std::fprintf(stderr, "%s: U+%04X has a value the table does not know\n", tool, static_cast<unsigned>(c));
      return false;
    }
    if (!runs.empty() && runs.back().name == name && runs.back().last == c - 1) {
      runs.back().last = c;
    } else {
      runs.push_back({c, c, name});
    }
  }
  return true;
}

// Writes the file: the comment `header` (already with its "// "), then
// `declaration` = { the rows }; and returns main's exit code.
inline int Write(const char* path, const char* header, const char* declaration, const std::vector<Run>& runs) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) {
    std::perror(path);
    return 1;
  }
  std::fprintf(out, "%s\n%s = {\n", header, declaration);
  for (const Run& run : runs) {
    std::fprintf(out, "    {0x%04X, 0x%04X, %s},\n", static_cast<unsigned>(run.first),
                 static_cast<unsigned>(run.last), run.name);
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace unicode_runs
