/*
 * Asks Windows whether the stream's handle has a console mode to choose between WriteConsoleW and
 * stdio; on other systems stdio takes the bytes.
 */
#include "cli/message.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "cli/wide_text.h"
#endif

namespace kamiori::cli {

void PrintText(std::FILE* stream, const std::string& utf8) {
#ifdef _WIN32
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    // Text still in the stdio buffer must come out first, since WriteConsoleW bypasses it.
    std::fflush(stream);
    const std::wstring wide = WideFromUtf8(utf8);
    DWORD written;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
#endif
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

}  // namespace kamiori::cli
