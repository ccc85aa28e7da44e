// One byte of properties for every UTF-16 unit: everything the reshaper asks
// of a unit, looked up once per unit in its hot loops.
#pragma once

#include <cstdint>

namespace kamiori {

enum UnitFlag : uint8_t {
  // The CP932 form begins with a lead byte of 81..9F or E0..EF: the unit
  // counts two bytes on a line. Lead bytes F0..FC count one.
  kUnitDoubleByte = 0x01,
  // 、 。 ）: the CP932 forms 81 41, 81 42, 81 6A.
  kUnitJapaneseMark = 0x02,
  // , . ): compared on the unit itself.
  kUnitAsciiMark = 0x04,
  // The CP932 form is 0D.
  kUnitCarriageReturn = 0x08,
  kUnitHighSurrogate = 0x10,
  kUnitLowSurrogate = 0x20,
  // Never in the table: bits of whole characters of other forms of the text.
  // A CR with its LF, taken as one character.
  kUnitLineBreak = 0x40,
};

// Every bit above; the rest are free for the forms' own tables.
constexpr uint8_t kUnitFlagsUsed = 0x7F;

// Marks that a line must not begin with: they are hung on the previous line.
constexpr uint8_t kUnitHangingMark = kUnitJapaneseMark | kUnitAsciiMark;

// True for the lead bytes whose characters count two bytes.
constexpr bool IsWideLeadByte(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

// The table of 65,536 entries, indexed by unit.
const uint8_t* UnitInfo();

// Byte width of a unit on a line: 2 or 1, from its entry in the table.
constexpr int ByteWidthOf(uint8_t info) { return (info & kUnitDoubleByte) ? 2 : 1; }

inline int UnitByteWidth(char16_t unit) { return ByteWidthOf(UnitInfo()[unit]); }

}  // namespace kamiori
