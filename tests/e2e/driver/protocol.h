// The line protocol between the end-to-end tests and this driver. A request
// and its answer are one line each; fields are separated by tabs. Text
// fields are UTF-8 with backslash escapes for backslash, tab, CR and LF.
// An answer starts with "ok" or "err".
#pragma once

#include <string>
#include <vector>

std::string EscapeField(const std::wstring& text);
std::wstring UnescapeField(const std::string& field);
std::vector<std::string> SplitFields(const std::string& line);
