// The encodings of the command line's input and output, their names and
// their byte order marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "kamiori/byte_encoding.h"

namespace kamiori {

enum class Encoding {
  kUtf8,
  kCp932,
  kUtf16le,
  // The engine's own UTF-16LE units, nothing checked or translated.
  kRaw,
};

// The encoding whose bytes the engine re-breaks as they stand; none for raw
// units, which only the engine's units take.
std::optional<ByteEncoding> BytesOf(Encoding encoding);

// The usual names, in any case: utf-8 and utf8; cp932, ms932, windows-31j,
// sjis, shift_jis and shift-jis (Shift_JIS as Windows' code page 932 has
// it); utf-16le and utf16le. Nothing for any other name.
std::optional<Encoding> EncodingFromName(std::string_view name);

// The name that --encoding documents, for messages.
const char* EncodingName(Encoding encoding);

// The byte order mark of a text encoding; empty for those that have none.
std::string_view ByteOrderMark(Encoding encoding);

// The encoding whose byte order mark begins bytes[0, n), if any.
std::optional<Encoding> EncodingOfByteOrderMark(const uint8_t* bytes, size_t n);

}  // namespace kamiori
