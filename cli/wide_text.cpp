/*
 * Converts strings between UTF-8 and UTF-16 with the Windows API, calling it twice each way: first
 * with no buffer to learn the length, then to fill a string of that length.
 */
#include "cli/wide_text.h"
#ifdef _WIN32

#include <windows.h>

namespace kamiori::cli {

std::wstring WideFromUtf8(const std::string& utf8) {
  // The API treats a length of 0 as an error, so an empty string is answered here.
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  // The length is passed explicitly, so `n` counts no terminating zero.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

}  // namespace kamiori::cli

#endif
