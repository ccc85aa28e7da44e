#include "cli/utf8_pump.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "cli/decoder.h"
#include "cli/file_io.h"
#include "cli/input_error.h"
#include "cli/large_buffer.h"
#include "cli/trailing_breaks.h"
#include "cli/utf8_halves.h"
#include "cli/utf8_reshaper.h"

namespace kamiori::cli {
namespace {

// Blocks large enough to be worth splitting between two threads.
constexpr size_t kUtf8ReadBytes = size_t{512} << 10;

// What one block read: its size, whether the input ended, or why reading failed.
struct BlockRead {
  size_t size = 0;
  bool end = false;
  int error = 0;
};

// A whole block, also from a pipe, which gives a little at a time: only
// large blocks are worth splitting.
BlockRead ReadBlock(int fd, uint8_t* data) {
  BlockRead read;
  while (read.size < kUtf8ReadBytes) {
    const long got = ReadSome(fd, data + read.size, kUtf8ReadBytes - read.size);
    if (got <= 0) {
      read.end = got == 0;
      read.error = got < 0 ? errno : 0;
      break;
    }
    read.size += static_cast<size_t>(got);
  }
  return read;
}

}  // namespace

void PumpUtf8(int fd, const std::string& name, int32_t width, bool crlf, ByteSink& output) {
  TrailingBreaks result(crlf, output);
  // Each buffer has room for the bytes carried over before its block.
  const size_t carry = Utf8Reshaper(width, crlf).LookAhead();
  const size_t bufferBytes = carry + kUtf8ReadBytes + Utf8Reshaper::kPadding;
  LargeBuffer memory(2 * bufferBytes);  // one piece: fewer pages to fault in
  // Made after the buffers, so that its thread has stopped before they go.
  Utf8Halves reshaper(width, crlf, carry + kUtf8ReadBytes);
  uint8_t* const buffers[2] = {memory.data(), memory.data() + bufferBytes};
  int current = 0;
  BlockRead read = ReadBlock(fd, buffers[current] + carry);
  size_t carried = 0;
  unsigned long long offset = 0;  // of the block's first byte, carried ones included
  for (;;) {
    if (read.error) {
      throw InputError(name + ": byte " + std::to_string(offset + carried + read.size) +
                       ": cannot read: " + ErrorText(read.error));
    }
    uint8_t* const bytes = buffers[current] + carry - carried;
    const size_t n = carried + read.size;
    const bool last = read.end;
    std::memset(bytes + n, 0, Utf8Reshaper::kPadding);
    uint8_t* const next = buffers[1 - current] + carry;
    BlockRead nextRead;
    const Utf8Halves::Progress progress = reshaper.Run(bytes, n, last, result, [&] {
      if (!last) nextRead = ReadBlock(fd, next);
    });
    if (progress.invalid) {
      const size_t at = progress.consumed;
      const size_t k = std::min<size_t>(n - at, 4);
      char16_t units[Decoder::MaxUnits(4)];
      const DecodeResult problem = MakeDecoder(Encoding::kUtf8)->Decode(bytes + at, k, last && k == n - at, units);
      if (problem.ok) throw std::logic_error("UTF-8 checks disagree at byte " + std::to_string(offset + at));
      throw InputError(name + ": byte " + std::to_string(offset + at + problem.errorAt) + ": " + problem.problem);
    }
    if (last) {
      result.Finish();
      return;
    }
    carried = n - progress.consumed;
    std::memcpy(next - carried, bytes + progress.consumed, carried);
    offset += progress.consumed;
    current = 1 - current;
    read = nextRead;
  }
}

}  // namespace kamiori::cli
