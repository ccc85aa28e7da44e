// The encodings whose text the engine re-breaks straight on its bytes, the
// one check of each, and where a text's first line feed is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kamiori/text_check.h"

namespace kamiori {

enum class ByteEncoding : uint8_t { kUtf8, kCp932, kUtf16le };
constexpr ByteEncoding kByteEncodings[] = {ByteEncoding::kUtf8, ByteEncoding::kCp932, ByteEncoding::kUtf16le};

// The one check of each of them (CheckUtf8, CheckCp932, CheckUtf16le, as
// each form of the bytes names it):
// without `last`, at most 3 bytes of a character cut short by the block's end
// are left.
TextCheck CheckText(ByteEncoding encoding, const uint8_t* in, size_t n, bool last);

// Where the first LF of the text in in[from, to) is; `to` when there is none.
// In UTF-8 and code page 932 every 0A byte is an LF (no other character has
// one); in UTF-16LE only an 0A 00 unit at an even offset is, whose second
// byte in[to] may be read.
size_t FindLineFeed(ByteEncoding encoding, const uint8_t* in, size_t from, size_t to);

// Bytes of an LF in the encoding.
constexpr size_t LineFeedBytes(ByteEncoding encoding) { return encoding == ByteEncoding::kUtf16le ? 2 : 1; }

// Just after the first LF of the text that begins in in[from, to), where a
// line of the text, and a character, begins; 0 for none. in[to] may be read.
size_t AfterLineFeed(ByteEncoding encoding, const uint8_t* in, size_t from, size_t to);

}  // namespace kamiori
