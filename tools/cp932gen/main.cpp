// Asks Windows' own code page 932 conversion about every UTF-16 unit and
// every byte sequence of one or two bytes, and writes the compact data file
// engine/encoding/cp932_data.inc. Run it on Windows or under Wine:
//   cp932gen.exe OUTPUT-FILE
#include <windows.h>

#include <cstdio>
#include <memory>

#include "tables.h"

namespace {

constexpr UINT kCodePage = 932;

int32_t DecodeBytes(const char* bytes, int count) {
  WCHAR units[4];
  const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, count, units, 4);
  return n == 1 ? static_cast<int32_t>(units[0]) : cp932gen::kNoUnit;
}

bool AskWindows(cp932gen::Cp932Tables& tables) {
  for (int b = 0; b <= 0xFF; ++b) {
    tables.isLeadByte[b] = IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(b)) != 0;
  }
  tables.decode.fill(cp932gen::kNoUnit);
  for (int b = 0; b <= 0xFF; ++b) {
    const char single = static_cast<char>(b);
    tables.decode[b] = DecodeBytes(&single, 1);
    if (!tables.isLeadByte[b]) continue;
    if (tables.decode[b] != cp932gen::kNoUnit) {
      std::fprintf(stderr, "cp932gen: lone lead byte %02X decodes\n", b);
      return false;
    }
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const char pair[2] = {static_cast<char>(b), static_cast<char>(trail)};
      tables.decode[b << 8 | trail] = DecodeBytes(pair, 2);
    }
  }
  for (int u = 0; u <= 0xFFFF; ++u) {
    const WCHAR unit = static_cast<WCHAR>(u);
    unsigned char bytes[4] = {};
    const int n = WideCharToMultiByte(kCodePage, 0, &unit, 1, reinterpret_cast<char*>(bytes),
                                      sizeof bytes, nullptr, nullptr);
    if (n == 1) {
      tables.encode[u] = bytes[0];
    } else if (n == 2 && tables.isLeadByte[bytes[0]]) {
      tables.encode[u] = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    } else {
      std::fprintf(stderr, "cp932gen: U+%04X gives %d bytes\n", u, n);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cp932gen OUTPUT-FILE\n");
    return 2;
  }
  // The tables are large for the stack.
  auto tables = std::make_unique<cp932gen::Cp932Tables>();
  if (!AskWindows(*tables)) return 1;
  const std::string text = cp932gen::FormatDataFile(*tables);
  // Binary mode: the file has LF line ends on every system.
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::fprintf(stderr, "cp932gen: cannot write %s\n", argv[1]);
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "cp932gen: error writing %s\n", argv[1]);
    return 1;
  }
  return 0;
}
