// The blocks a text is re-broken in: a file's, a stream's pieces', or a
// whole text's held in memory.
#pragma once

#include <cstddef>

#include "kamiori/byte_reshaper.h"

namespace kamiori {

// The most new bytes of a block. The text's first kBlockBytes (all of it,
// when shorter) also say its format: its byte order mark and the line
// break that the result's follow (ReadTextFormat).
constexpr size_t kBlockBytes = size_t{512} << 10;

// Bytes after a block that the work on it may read; they mean nothing.
constexpr size_t kBlockPadding = 8;
static_assert(kBlockPadding >= ByteReshaper::kPadding, "the reshaper reads past the block's end");

}  // namespace kamiori
