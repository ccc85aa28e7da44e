/*
 * Converts single UTF-16 units to and from code page 932. Encoding reads an array filled at
 * compile time; decoding reads tables that are expanded from runs and lists on the first call that
 * needs them and stay unchanged after that. IsExact joins the two directions by encoding a unit
 * and decoding the result.
 */
#include "engine/cp932.h"

#include <array>

#include "engine/cp932_encode_table.h"

namespace kamiori::cp932 {
namespace {

using namespace data;

// Negative, so that it differs from every unit, U+0000 included.
constexpr int32_t kRefused = -1;
constexpr std::array<uint16_t, 0x10000> kEncode = BuildEncodeTable();

// Built once, in static storage: the tables are too large for a stack.
struct Tables {
  Tables();

  std::array<int32_t, 0x100> single;
  // Indexed by the form, lead byte << 8 | trail byte; only the entries of
  // lead bytes are used.
  std::array<int32_t, 0x10000> pair;
  std::array<bool, 0x100> leadByte;
};

Tables::Tables() : leadByte{} {
  single.fill(kRefused);
  pair.fill(kRefused);
  for (const LeadByteRange& range : kLeadByteRanges) {
    for (unsigned b = range.first; b <= range.last; ++b) leadByte[b] = true;
  }
  // A form above FF is a pair: 8140 goes to `pair`, 41 to `single`.
  const auto decodes = [this](unsigned form, unsigned unit) {
    (form > 0xFF ? pair[form] : single[form]) = static_cast<int32_t>(unit);
  };
  for (const DecodeRun& run : kDecodeRuns) {
    // A run maps consecutive forms to consecutive units; a list, below, takes its units one by one
    // from a shared array, starting at its offset.
    for (unsigned i = 0; i < run.count; ++i) decodes(run.form + i, run.unit + i);
  }
  for (const DecodeList& list : kDecodeLists) {
    for (unsigned i = 0; i < list.count; ++i) {
      decodes(list.form + i, kDecodeListUnits[list.offset + i]);
    }
  }
}

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

uint16_t Encode(char16_t unit) { return kEncode[unit]; }

bool IsExact(char16_t unit) {
  const uint16_t form = Encode(unit);
  const int32_t decoded = form > 0xFF ? DecodeDouble(static_cast<uint8_t>(form >> 8), form & 0xFF)
                                      : DecodeSingle(static_cast<uint8_t>(form));
  // A substitute form decodes to some other unit, so the comparison fails for it.
  return decoded == unit;
}

bool IsLeadByte(uint8_t byte) { return GetTables().leadByte[byte]; }

int32_t DecodeSingle(uint8_t byte) { return GetTables().single[byte]; }

int32_t DecodeDouble(uint8_t lead, uint8_t trail) {
  const Tables& t = GetTables();
  // The lead byte is tested first because `pair` is filled from the data without asking whether
  // the high byte is a lead byte.
  return t.leadByte[lead] ? t.pair[unsigned{lead} << 8 | trail] : kRefused;
}

}  // namespace kamiori::cp932
