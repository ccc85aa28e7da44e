// How wide a text's lines are by a measure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kamiori/byte_encoding.h"
#include "kamiori/policy.h"

namespace kamiori {

// The width of the widest line of bytes[0, n) by the policy's measure (and
// its ambiguous width), as planned lines count it: in columns a grapheme
// cluster is as wide as its first character, a flag 2; the bytes measures
// count every character. A line break of the text ends a line. The bytes
// must be valid, whole characters (CheckText).
long long WidestLine(ByteEncoding encoding, const Policy& policy, const uint8_t* bytes, size_t n);

}  // namespace kamiori
