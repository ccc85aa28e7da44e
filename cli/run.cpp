#include "cli/run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/decoder.h"
#include "cli/encoder.h"
#include "cli/file_io.h"
#include "cli/large_buffer.h"
#include "cli/output.h"
#include "cli/trailing_breaks.h"
#include "cli/utf8_halves.h"
#include "cli/utf8_reshaper.h"
#include "engine/stream_reshaper.h"

namespace kamiori::cli {
namespace {

constexpr size_t kReadBytes = size_t{64} << 10;
// Bytes of an unfinished character that a decoder may leave for the next read.
constexpr size_t kCarryBytes = 4;
// Straight UTF-8 reads in larger blocks, which are worth splitting between
// two threads.
constexpr size_t kUtf8ReadBytes = size_t{512} << 10;

// Invalid or unreadable input: the message names the file and byte offset.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string DescribeInput(const Options& options) {
  return options.input == "-" ? std::string("standard input") : options.input;
}

// Reads the input in blocks, decodes them and hands the units to `text`.
void Pump(int fd, const std::string& name, Decoder& decoder, StreamReshaper& text) {
  std::vector<uint8_t> bytes(kCarryBytes + kReadBytes);
  std::vector<char16_t> units(Decoder::MaxUnits(bytes.size()));
  size_t carried = 0;
  unsigned long long offset = 0;  // of bytes[0] in the input
  for (;;) {
    const long got = ReadSome(fd, bytes.data() + carried, kReadBytes);
    if (got < 0) {
      throw InputError(name + ": byte " + std::to_string(offset + carried) + ": cannot read: " +
                       ErrorText(errno));
    }
    const size_t n = carried + static_cast<size_t>(got);
    const bool last = got == 0;
    const DecodeResult result = decoder.Decode(bytes.data(), n, last, units.data());
    text.Write(units.data(), result.written);
    if (!result.ok) {
      throw InputError(name + ": byte " + std::to_string(offset + result.errorAt) + ": " + result.problem);
    }
    if (last) return;
    carried = n - result.consumed;
    std::memmove(bytes.data(), bytes.data() + result.consumed, carried);
    offset += result.consumed;
  }
}

// UTF-8 to UTF-8 over the whole text, straight on the bytes. Bytes that
// begin no character are described by the UTF-8 decoder, which refuses the
// same bytes.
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

// UTF-8 to UTF-8 over the whole text, straight on the bytes. The next block
// is read into a second buffer while the current one is re-broken. Bytes
// that begin no character are described by the UTF-8 decoder, which refuses
// the same bytes.
void PumpUtf8(int fd, const std::string& name, const Options& options, ByteSink& output) {
  TrailingBreaks result(options.crlf, output);
  // Each buffer has room for the bytes carried over before its block.
  const size_t carry = Utf8Reshaper(options.width, options.crlf).LookAhead();
  Utf8Halves reshaper(options.width, options.crlf, carry + kUtf8ReadBytes);
  const size_t bufferBytes = carry + kUtf8ReadBytes + Utf8Reshaper::kPadding;
  LargeBuffer memory(2 * bufferBytes);  // one piece: fewer pages to fault in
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

}  // namespace

int Run(const Options& options) {
  const std::string name = DescribeInput(options);
  int fd;
  if (options.input == "-") {
    fd = StdinDescriptor();
  } else {
    fd = OpenForReading(options.input);
    if (fd < 0) {
      std::fprintf(stderr, "kamiori: %s: byte 0: cannot open: %s\n", name.c_str(), ErrorText(errno).c_str());
      return kExitBadInput;
    }
  }

  try {
    Output output(options.output);
    if (options.encoding == Encoding::kUtf8 && !options.range) {
      PumpUtf8(fd, name, options, output);
      output.Commit();
      if (fd != StdinDescriptor()) CloseFile(fd);
      return kExitOk;
    }
    Encoder encoder({options.encoding, options.crlf, options.bestFit}, output);
    std::optional<StreamReshaper> reshaper;
    if (options.range) {
      reshaper.emplace(options.width, options.range->start, options.range->end, encoder);
    } else {
      reshaper.emplace(options.width, encoder);
    }

    Pump(fd, name, *MakeDecoder(options.encoding), *reshaper);
    reshaper->Finish();
    encoder.Finish();
    output.Commit();
  } catch (const InputError& e) {
    std::fprintf(stderr, "kamiori: %s\n", e.what());
    return kExitBadInput;
  } catch (const UnencodableError& e) {
    std::fprintf(stderr, "kamiori: %s: %s\n", name.c_str(), e.what());
    return kExitBadInput;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kamiori: %s\n", e.what());
    return kExitBadInput;
  }
  if (fd != StdinDescriptor()) CloseFile(fd);
  return kExitOk;
}

}  // namespace kamiori::cli
