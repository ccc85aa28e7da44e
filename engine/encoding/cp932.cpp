#include "kamiori/cp932.h"

#include <array>

#include "engine/encoding/cp932_encode_table.h"
#include "engine/encoding/cp932_tables.h"

namespace kamiori {
namespace {

using namespace cp932::data;

constexpr int32_t kRefused = -1;
constexpr std::array<uint32_t, 0x10000> kForms = BuildFormTable();
constexpr std::array<bool, 0x100> kLeadBytes = BuildLeadBytes();

// Decoding, built once from the generated runs, in static storage: the
// tables are too large for a stack.
struct Cp932Tables {
  // Out of line, so that Tables() is a load and a test where it is called.
  [[gnu::noinline, gnu::cold]] Cp932Tables();

  std::array<uint8_t, 0x100> single{};
  std::array<uint8_t, 0x10000> pair{};
  std::array<char16_t, 0x100> singleUnit{};
  std::array<char16_t, 0x10000> pairUnit{};
  Cp932CharInfo info{single.data(), pair.data(), singleUnit.data(), pairUnit.data()};
};

Cp932Tables::Cp932Tables() {
  for (unsigned b = 0; b <= 0xFF; ++b) {
    if (kLeadBytes[b]) single[b] = Cp932CharInfo::kLeadByte;
  }
  const uint8_t* const units = UnitInfo();
  // A form below 0x100 is a single byte, a larger one lead << 8 | trail.
  ForEachDecodedForm([&](unsigned form, unsigned unit) {
    if (form > 0xFF) {
      const unsigned i = form >> 8 | (form & 0xFF) << 8;  // Cp932CharInfo::PairIndex
      pair[i] = units[unit] | Cp932CharInfo::kValidPair;
      pairUnit[i] = static_cast<char16_t>(unit);
    } else {
      single[form] = units[unit];
      singleUnit[form] = static_cast<char16_t>(unit);
    }
  });
}

const Cp932Tables& Tables() {
  static const Cp932Tables tables;
  return tables;
}

}  // namespace

const Cp932CharInfo& Cp932Info() { return Tables().info; }

namespace cp932 {

uint16_t Encode(char16_t unit) { return static_cast<uint16_t>(kForms[unit]); }

bool IsExact(char16_t unit) { return (kForms[unit] & kExactForm) != 0; }

const uint32_t* FormTable() { return kForms.data(); }

bool IsLeadByte(uint8_t byte) { return kLeadBytes[byte]; }

// No byte but 00 decodes to U+0000.
int32_t DecodeSingle(uint8_t byte) {
  const Cp932Tables& t = Tables();
  if (kLeadBytes[byte] || (byte != 0 && t.singleUnit[byte] == 0)) return kRefused;
  return t.singleUnit[byte];
}

int32_t DecodeDouble(uint8_t lead, uint8_t trail) {
  const Cp932Tables& t = Tables();
  const unsigned i = lead | unsigned{trail} << 8;
  return (t.pair[i] & Cp932CharInfo::kValidPair) ? t.pairUnit[i] : kRefused;
}

}  // namespace cp932
}  // namespace kamiori
