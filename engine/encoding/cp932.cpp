#include "kamiori/cp932.h"

#include <array>

#include "engine/encoding/cp932_encode_table.h"
#include "engine/encoding/cp932_tables.h"

namespace kamiori {
namespace {

using namespace cp932::data;

constexpr int32_t kRefused = -1;
constexpr std::array<uint16_t, 0x10000> kEncode = BuildEncodeTable();

// Decoding, built once from the generated runs, in static storage: the
// tables are too large for a stack.
struct Cp932Tables {
  // Out of line, so that Tables() is a load and a test where it is called.
  [[gnu::noinline, gnu::cold]] Cp932Tables();

  std::array<uint8_t, 0x100> single{};
  std::array<uint8_t, 0x10000> pair{};
  std::array<char16_t, 0x100> singleUnit{};
  std::array<char16_t, 0x10000> pairUnit{};
  std::array<bool, 0x100> leadByte{};  // `single` says it too; this is one load for IsLeadByte
  Cp932CharInfo info{single.data(), pair.data(), singleUnit.data(), pairUnit.data()};
};

Cp932Tables::Cp932Tables() {
  for (const LeadByteRange& range : kLeadByteRanges) {
    for (unsigned b = range.first; b <= range.last; ++b) {
      single[b] = Cp932CharInfo::kLeadByte;
      leadByte[b] = true;
    }
  }
  const uint8_t* const units = UnitInfo();
  // A form below 0x100 is a single byte, a larger one lead << 8 | trail; a
  // lead byte has no single form, and only a lead byte begins a pair.
  const auto decodes = [&](unsigned form, unsigned unit) {
    if (form > 0xFF) {
      if (single[form >> 8] != Cp932CharInfo::kLeadByte) return;
      const unsigned i = form >> 8 | (form & 0xFF) << 8;  // Cp932CharInfo::PairIndex
      pair[i] = units[unit] | Cp932CharInfo::kValidPair;
      pairUnit[i] = static_cast<char16_t>(unit);
    } else if (single[form] != Cp932CharInfo::kLeadByte) {
      single[form] = units[unit];
      singleUnit[form] = static_cast<char16_t>(unit);
    }
  };
  for (const DecodeRun& run : kDecodeRuns) {
    for (unsigned i = 0; i < run.count; ++i) decodes(run.form + i, run.unit + i);
  }
  for (const DecodeList& list : kDecodeLists) {
    for (unsigned i = 0; i < list.count; ++i) decodes(list.form + i, kDecodeListUnits[list.offset + i]);
  }
}

const Cp932Tables& Tables() {
  static const Cp932Tables tables;
  return tables;
}

}  // namespace

const Cp932CharInfo& Cp932Info() { return Tables().info; }

namespace cp932 {

uint16_t Encode(char16_t unit) { return kEncode[unit]; }

bool IsExact(char16_t unit) {
  const uint16_t form = Encode(unit);
  const int32_t decoded = form > 0xFF ? DecodeDouble(static_cast<uint8_t>(form >> 8), form & 0xFF)
                                      : DecodeSingle(static_cast<uint8_t>(form));
  return decoded == unit;
}

bool IsLeadByte(uint8_t byte) { return Tables().leadByte[byte]; }

// No byte but 00 decodes to U+0000.
int32_t DecodeSingle(uint8_t byte) {
  const Cp932Tables& t = Tables();
  if (t.leadByte[byte] || (byte != 0 && t.singleUnit[byte] == 0)) return kRefused;
  return t.singleUnit[byte];
}

int32_t DecodeDouble(uint8_t lead, uint8_t trail) {
  const Cp932Tables& t = Tables();
  const unsigned i = lead | unsigned{trail} << 8;
  return (t.pair[i] & Cp932CharInfo::kValidPair) ? t.pairUnit[i] : kRefused;
}

}  // namespace cp932
}  // namespace kamiori
