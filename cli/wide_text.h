// Windows only: file names and messages cross the Windows API as UTF-16
// ("wide") text, which holds every name a user can type; the ANSI code page
// holds only some. Inside, the tool keeps them as UTF-8, as on Linux.
#pragma once
#ifdef _WIN32

#include <string>

namespace kamiori::cli {

std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);

}  // namespace kamiori::cli

#endif
