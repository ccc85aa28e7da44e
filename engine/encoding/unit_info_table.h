// How the unit table is made, for the compiler to make it: the one place
// that says which units count two bytes, close a line or break it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/encoding/cp932_encode_table.h"
#include "engine/encoding/unit_info.h"
#include "engine/encoding/utf.h"

namespace kamiori {

constexpr std::array<uint8_t, 0x10000> BuildUnitInfo() {
  const std::array<uint16_t, 0x10000> encode = cp932::data::BuildEncodeTable();
  std::array<uint8_t, 0x10000> info{};
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const uint16_t form = encode[u];
    const unsigned firstByte = form > 0xFF ? form >> 8 : form;
    uint8_t flags = 0;
    if (IsWideLeadByte(firstByte)) flags |= kUnitDoubleByte;
    if (form == 0x8141 || form == 0x8142 || form == 0x816A) flags |= kUnitJapaneseMark;
    if (u == u',' || u == u'.' || u == u')') flags |= kUnitAsciiMark;
    if (form == 0x0D) flags |= kUnitCarriageReturn;
    if (utf::IsHighSurrogate(u)) flags |= kUnitHighSurrogate;
    if (utf::IsLowSurrogate(u)) flags |= kUnitLowSurrogate;
    info[u] = flags;
  }
  return info;
}

}  // namespace kamiori
