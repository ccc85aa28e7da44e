// Text for the user on standard output or standard error (help, messages).
// It is UTF-8 inside; on Windows a console gets it as wide characters, so
// that a file name shows as the user typed it whatever the console's code
// page, and a file or pipe gets the UTF-8 bytes.
#pragma once

#include <cstdio>
#include <string>

namespace kamiori::cli {

void PrintText(std::FILE* stream, const std::string& utf8);

}  // namespace kamiori::cli
