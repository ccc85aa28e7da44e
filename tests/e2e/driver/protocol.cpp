/*
 * Converts text fields between UTF-16 and the escaped UTF-8 of the line protocol; escaping and
 * splitting are left to the wire functions. Outgoing text is encoded first and then escaped, and
 * incoming text takes the same steps backwards.
 */
#include "protocol.h"

#include <windows.h>

#include "../wire.h"

std::string EscapeField(const std::wstring& text) {
  // With no output buffer the call only returns the byte count. The explicit length keeps a
  // terminator out of it.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string utf8(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      utf8.data(), n, nullptr, nullptr);
  return wire::Escape(utf8);
}

std::wstring UnescapeField(const std::string& field) {
  const std::string utf8 = wire::Unescape(field);
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                      out.data(), n);
  return out;
}

std::vector<std::string> SplitFields(const std::string& line) { return wire::SplitFields(line); }
