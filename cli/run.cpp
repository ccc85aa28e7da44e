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
void PumpUtf8(int fd, const std::string& name, const Options& options, ByteSink& output) {
  TrailingBreaks result(options.crlf, output);
  const size_t carry = Utf8Reshaper(options.width, options.crlf).LookAhead();
  Utf8Halves reshaper(options.width, options.crlf, carry + kUtf8ReadBytes);
  LargeBuffer buffer(carry + kUtf8ReadBytes + Utf8Reshaper::kPadding);
  uint8_t* const bytes = buffer.data();
  size_t carried = 0;
  unsigned long long offset = 0;  // of bytes[0] in the input
  for (;;) {
    // A whole block, also from a pipe, which gives a little at a time: only
    // large blocks are worth splitting.
    size_t n = carried;
    long got = 1;
    while (n < carried + kUtf8ReadBytes && got > 0) {
      got = ReadSome(fd, bytes + n, carried + kUtf8ReadBytes - n);
      if (got < 0) {
        throw InputError(name + ": byte " + std::to_string(offset + n) + ": cannot read: " + ErrorText(errno));
      }
      n += static_cast<size_t>(got);
    }
    const bool last = got == 0;
    std::memset(bytes + n, 0, Utf8Reshaper::kPadding);
    const Utf8Halves::Progress progress = reshaper.Run(bytes, n, last, result);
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
    std::memmove(bytes, bytes + progress.consumed, carried);
    offset += progress.consumed;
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
