/*
 * Builds a table of flag bytes, one for each of the 65,536 UTF-16 units, so that classifying a
 * unit takes one array read.
 */
#include "engine/unit_info.h"

#include <array>

#include "engine/cp932.h"

namespace kamiori {
namespace {

std::array<uint8_t, 0x10000> BuildUnitInfo() {
  std::array<uint8_t, 0x10000> info{};
  // The counter is 32 bits wide because a 16-bit one would wrap to 0 and never end the loop.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const char16_t unit = static_cast<char16_t>(u);
    const uint16_t form = cp932::Encode(unit);
    // The lead byte is the high one: 0x8141 gives 0x81.
    const unsigned firstByte = form > 0xFF ? form >> 8 : form;
    uint8_t flags = 0;
    if (IsWideLeadByte(firstByte)) flags |= kUnitDoubleByte;
    if (form == 0x8141 || form == 0x8142 || form == 0x816A) flags |= kUnitJapaneseMark;
    if (unit == u',' || unit == u'.' || unit == u')') flags |= kUnitAsciiMark;
    if (form == 0x0D) flags |= kUnitCarriageReturn;
    if (u >= 0xD800 && u <= 0xDBFF) flags |= kUnitHighSurrogate;
    if (u >= 0xDC00 && u <= 0xDFFF) flags |= kUnitLowSurrogate;
    info[u] = flags;
  }
  return info;
}

}  // namespace

const uint8_t* UnitInfo() {
  static const std::array<uint8_t, 0x10000> info = BuildUnitInfo();
  return info.data();
}

}  // namespace kamiori
