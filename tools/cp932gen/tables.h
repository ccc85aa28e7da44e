// The code page 932 conversion of one system, as full tables: what the
// generator asks of Windows and hands to the writer of the data file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace cp932gen {

constexpr int32_t kNoUnit = -1;

struct Cp932Tables {
  // Bytes that begin a double-byte sequence.
  std::array<bool, 0x100> isLeadByte{};
  // Decoded unit of each form (a single byte below 0x100, else lead << 8 |
  // trail), or kNoUnit when the conversion refuses it.
  std::array<int32_t, 0x10000> decode{};
  // Form of each UTF-16 unit taken alone, best-fit and default forms
  // included, in the same notation as the index of decode.
  std::array<uint16_t, 0x10000> encode{};
};

// Writes the C++ data file that engine/encoding/cp932.cpp includes.
std::string FormatDataFile(const Cp932Tables& tables);

}  // namespace cp932gen
