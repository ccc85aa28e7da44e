// The encoding table of code page 932, built by the compiler from the
// generated decoding data, so that it lies ready in the program's read-only
// data instead of being built (and its pages touched) on every start.
#pragma once

#include <array>
#include <cstdint>

#include "kamiori/cp932.h"

namespace kamiori::cp932::data {

#include "engine/encoding/cp932_data.inc"

constexpr uint16_t kDefaultChar = 0x3F;

// Hands every form that the generated data decodes, with its unit, to
// decodes(form, unit): the runs, then the lists.
template <typename Decodes>
constexpr void ForEachDecoding(Decodes&& decodes) {
  for (const DecodeRun& run : kDecodeRuns) {
    for (uint32_t i = 0; i < run.count; ++i) decodes(run.form + i, run.unit + i);
  }
  for (const DecodeList& list : kDecodeLists) {
    for (uint32_t i = 0; i < list.count; ++i) decodes(list.form + i, kDecodeListUnits[list.offset + i]);
  }
}

// The bytes that begin a pair, by byte.
constexpr std::array<bool, 0x100> BuildLeadBytes() {
  std::array<bool, 0x100> lead{};
  for (const LeadByteRange& range : kLeadByteRanges) {
    for (uint32_t b = range.first; b <= range.last; ++b) lead[b] = true;
  }
  return lead;
}

// ForEachDecoding, of the forms that Windows decodes: a pair only after a
// lead byte, a single byte only when it is none.
template <typename Decodes>
constexpr void ForEachDecodedForm(Decodes&& decodes) {
  constexpr std::array<bool, 0x100> lead = BuildLeadBytes();
  ForEachDecoding([&decodes, &lead](uint32_t form, uint32_t unit) {
    if (form > 0xFF ? lead[form >> 8] : !lead[form]) decodes(form, unit);
  });
}

// For every UTF-16 unit, the form WideCharToMultiByte(932, 0) gives it: the
// inverse of decoding, the lowest form winning where several decode to one
// unit, then the units that Windows encodes otherwise; the default
// character for the rest.
constexpr std::array<uint16_t, 0x10000> BuildEncodeTable() {
  constexpr uint16_t kNone = 0xFFFF;  // no form: FF is never a lead byte
  std::array<uint16_t, 0x10000> encode{};
  for (uint16_t& form : encode) form = kNone;
  ForEachDecoding([&encode](uint32_t form, uint32_t unit) {
    uint16_t& slot = encode[unit];
    if (slot == kNone || form < slot) slot = static_cast<uint16_t>(form);
  });
  for (uint16_t& form : encode) {
    if (form == kNone) form = kDefaultChar;
  }
  for (const EncodeException& e : kEncodeExceptions) encode[e.unit] = e.form;
  return encode;
}

// The encoding table with kExactForm set on every form that Windows decodes
// back to its unit (cp932::FormTable).
constexpr std::array<uint32_t, 0x10000> BuildFormTable() {
  // The unit of every form, by form, as DecodeSingle and DecodeDouble give
  // it: byte 00 is U+0000 whether listed or not, and no other byte is.
  constexpr uint32_t kRefused = 0xFFFFFFFF;
  std::array<uint32_t, 0x10000> decoded{};
  for (uint32_t& unit : decoded) unit = kRefused;
  ForEachDecodedForm([&decoded](uint32_t form, uint32_t unit) { decoded[form] = unit; });
  if (!BuildLeadBytes()[0] && decoded[0] == kRefused) decoded[0] = 0;
  for (uint32_t b = 1; b <= 0xFF; ++b) {
    if (decoded[b] == 0) decoded[b] = kRefused;
  }
  const std::array<uint16_t, 0x10000> encode = BuildEncodeTable();
  std::array<uint32_t, 0x10000> forms{};
  for (uint32_t u = 0; u <= 0xFFFF; ++u) forms[u] = encode[u] | (decoded[encode[u]] == u ? kExactForm : 0);
  return forms;
}

}  // namespace kamiori::cp932::data
