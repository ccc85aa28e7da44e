#include "cli/run.h"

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
#include "cli/input_error.h"
#include "cli/output.h"
#include "cli/utf8_pump.h"
#include "engine/stream_reshaper.h"

namespace kamiori::cli {
namespace {

constexpr size_t kReadBytes = size_t{64} << 10;
// Bytes of an unfinished character that a decoder may leave for the next read.
constexpr size_t kCarryBytes = 4;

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
      PumpUtf8(fd, name, options.width, options.crlf, output);
    } else {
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
    }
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
