// Code page 932 as the engine reads it, byte by byte: for every single byte
// and every pair, the unit Windows decodes it to and the UnitFlag bits of
// that unit. One set of tables, made once, serves the check, the forms and
// the decoder (kamiori/cp932.h).
#pragma once

#include <cstdint>

#include "engine/encoding/unit_info.h"

namespace kamiori {

// UnitFlag bits of every character of code page 932, from the unit it
// decodes to: a character counts as many bytes as Windows' form of that
// unit, so ED 40 counts one byte, as FA 5C does.
struct Cp932CharInfo {
  // Bit kLeadByte for a lead byte; otherwise the bits of the single byte.
  static constexpr uint8_t kLeadByte = 0x80;
  // Bit kValidPair with the bits of every pair that Windows decodes.
  static constexpr uint8_t kValidPair = 0x80;
  const uint8_t* single;  // 256 entries, by byte
  const uint8_t* pair;    // 65,536 entries, by PairIndex
  // The units they decode to, indexed the same way.
  const char16_t* singleUnit;
  const char16_t* pairUnit;

  // The two bytes at p as they stand in memory, lead byte low: one load.
  static unsigned PairIndex(const uint8_t* p) { return p[0] | unsigned{p[1]} << 8; }
};
static_assert((Cp932CharInfo::kLeadByte & kUnitFlagsUsed) == 0, "the lead byte bit is free");

const Cp932CharInfo& Cp932Info();

}  // namespace kamiori
