// The encoding table of code page 932, built by the compiler from the
// generated decoding data, so that it lies ready in the program's read-only
// data instead of being built (and its pages touched) on every start.
#pragma once

#include <array>
#include <cstdint>

namespace kamiori::cp932::data {

#include "engine/encoding/cp932_data.inc"

constexpr uint16_t kDefaultChar = 0x3F;

// For every UTF-16 unit, the form WideCharToMultiByte(932, 0) gives it: the
// inverse of decoding, the lowest form winning where several decode to one
// unit, then the units that Windows encodes otherwise; the default
// character for the rest.
constexpr std::array<uint16_t, 0x10000> BuildEncodeTable() {
  constexpr uint16_t kNone = 0xFFFF;  // no form: FF is never a lead byte
  std::array<uint16_t, 0x10000> encode{};
  for (uint16_t& form : encode) form = kNone;
  const auto decodes = [&encode](uint32_t form, uint32_t unit) {
    uint16_t& slot = encode[unit];
    if (slot == kNone || form < slot) slot = static_cast<uint16_t>(form);
  };
  for (const DecodeRun& run : kDecodeRuns) {
    for (uint32_t i = 0; i < run.count; ++i) decodes(run.form + i, run.unit + i);
  }
  for (const DecodeList& list : kDecodeLists) {
    for (uint32_t i = 0; i < list.count; ++i) decodes(list.form + i, kDecodeListUnits[list.offset + i]);
  }
  for (uint16_t& form : encode) {
    if (form == kNone) form = kDefaultChar;
  }
  for (const EncodeException& e : kEncodeExceptions) encode[e.unit] = e.form;
  return encode;
}

}  // namespace kamiori::cp932::data
