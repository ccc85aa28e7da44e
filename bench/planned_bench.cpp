// Each option beside the default of the same encoding, on the text's own
// bytes: the engine alone, on one thread, with no input or output, so that
// differences that whole-process runs blur show steadily.
// `planned_bench --benchmark_filter=cp932/`.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/japanese_text.h"
#include "engine/byte_reshaper.h"
#include "engine/cp932.h"

namespace {

using kamiori::ByteEncoding;
using kamiori::ByteReshaper;
using kamiori::Policy;

// The benchmarks' text in an encoding, with the bytes after it that Run may
// read. Every unit of it is in the Basic Multilingual Plane and in code
// page 932.
std::vector<uint8_t> Encoded(const std::u16string& text, ByteEncoding encoding) {
  std::vector<uint8_t> bytes;
  for (const char16_t unit : text) {
    switch (encoding) {
      case ByteEncoding::kUtf8:
        if (unit < 0x80) {
          bytes.push_back(static_cast<uint8_t>(unit));
        } else if (unit < 0x800) {
          bytes.insert(bytes.end(), {static_cast<uint8_t>(0xC0 | unit >> 6), static_cast<uint8_t>(0x80 | (unit & 0x3F))});
        } else {
          bytes.insert(bytes.end(), {static_cast<uint8_t>(0xE0 | unit >> 12),
                                     static_cast<uint8_t>(0x80 | (unit >> 6 & 0x3F)),
                                     static_cast<uint8_t>(0x80 | (unit & 0x3F))});
        }
        break;
      case ByteEncoding::kCp932: {
        const uint16_t form = kamiori::cp932::Encode(unit);
        if (form > 0xFF) bytes.push_back(static_cast<uint8_t>(form >> 8));
        bytes.push_back(static_cast<uint8_t>(form));
        break;
      }
      case ByteEncoding::kUtf16le:
        bytes.insert(bytes.end(), {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)});
        break;
    }
  }
  bytes.resize(bytes.size() + ByteReshaper::kPadding);
  return bytes;
}

const std::vector<uint8_t>& Text(ByteEncoding encoding) {
  static const std::u16string units = kamiori::bench::JapaneseText(1 << 20);
  static const std::vector<uint8_t> texts[] = {Encoded(units, ByteEncoding::kUtf8),
                                               Encoded(units, ByteEncoding::kCp932),
                                               Encoded(units, ByteEncoding::kUtf16le)};
  return texts[static_cast<size_t>(encoding)];
}

// The whole text at width 50, as the command line re-breaks a file: a call
// that stops for room (padding has no bound) is followed by another.
void BM_Rebreak(benchmark::State& state, ByteEncoding encoding, Policy policy) {
  const std::vector<uint8_t>& in = Text(encoding);
  const size_t n = in.size() - ByteReshaper::kPadding;
  std::vector<uint8_t> out(ByteReshaper::MaxOutputBytes(n));
  for (auto _ : state) {
    ByteReshaper reshaper(encoding, 50, false, policy);
    for (size_t consumed = 0; consumed < n;) {
      const ByteReshaper::Progress p = reshaper.Run(in.data() + consumed, n - consumed, true, out.data(), out.size());
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
      if (p.consumed == 0) break;
      consumed += p.consumed;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

struct Option {
  const char* name;
  Policy policy;
};

std::vector<Option> Options() {
  Policy fit = kamiori::kFilePolicy;
  fit.fit = true;
  Policy kinsoku = kamiori::kFilePolicy;
  kinsoku.kinsoku = kamiori::Kinsoku::kJis;
  Policy words = kamiori::kFilePolicy;
  words.words = true;
  Policy pad = kamiori::kFilePolicy;
  pad.pad = u' ';
  Policy utf8 = kamiori::kFilePolicy;
  utf8.measure = kamiori::Measure::kUtf8;
  Policy columns = kamiori::kFilePolicy;
  columns.measure = kamiori::Measure::kColumns;
  Policy all = columns;
  all.kinsoku = kamiori::Kinsoku::kJis;
  all.words = true;
  all.pad = u' ';
  return {{"default", kamiori::kFilePolicy}, {"fit", fit},       {"kinsoku-jis", kinsoku},
          {"words", words},                  {"pad", pad},       {"measure-utf-8", utf8},
          {"measure-columns", columns},      {"all", all}};
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, ByteEncoding> encodings[] = {
      {"utf-8", ByteEncoding::kUtf8}, {"cp932", ByteEncoding::kCp932}, {"utf-16le", ByteEncoding::kUtf16le}};
  for (const auto& [encodingName, encoding] : encodings) {
    for (const Option& option : Options()) {
      const std::string name = std::string(encodingName) + "/" + option.name;
      benchmark::RegisterBenchmark(name.c_str(), BM_Rebreak, encoding, option.policy)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
