// The whole-text path for checking kamiori at scale: reads all of a UTF-8
// file, re-breaks it with one call of the engine and writes the result as
// kamiori does. Memory grows with the input; only the benchmarks use it.
//
// usage: kamiori_whole_text WIDTH FILE > RESULT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/decoder.h"
#include "lib/byte_sink.h"
#include "cli/encoder.h"
#include "kamiori/reshaper.h"

namespace {

struct StdoutSink : kamiori::ByteSink {
  void Write(const uint8_t* bytes, size_t n) override { std::fwrite(bytes, 1, n, stdout); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kamiori_whole_text WIDTH FILE\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  std::ifstream in(argv[2], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<char16_t> units(kamiori::cli::Decoder::MaxUnits(bytes.size()));
  const auto decoded = kamiori::cli::MakeDecoder(kamiori::Encoding::kUtf8)
                           ->Decode(bytes.data(), bytes.size(), true, units.data());
  if (!decoded.ok) {
    std::fprintf(stderr, "invalid UTF-8 at byte %zu\n", decoded.errorAt);
    return 1;
  }
  const std::u16string result =
      kamiori::Reshape(std::u16string_view(units.data(), decoded.written), width, kamiori::kFilePolicy);
  StdoutSink sink;
  kamiori::cli::Encoder encoder({kamiori::Encoding::kUtf8}, sink);
  encoder.Put(result.data(), result.size());
  encoder.Finish();
  return 0;
}
