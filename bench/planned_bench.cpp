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
#include "kamiori/byte_reshaper.h"
#include "paragraph_text.h"

namespace {

using kamiori::ByteEncoding;
using kamiori::ByteReshaper;
using kamiori::Policy;

// The benchmarks' text in an encoding, with the bytes after it that Run may
// read; empty if a unit of it had no exact form there.
std::vector<uint8_t> Encoded(const std::u16string& text, ByteEncoding encoding) {
  std::string bytes;
  if (!kamiori::test::EncodeText(encoding, text, bytes)) return {};
  bytes.resize(bytes.size() + ByteReshaper::kPadding);
  return {bytes.begin(), bytes.end()};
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
  if (in.empty()) {
    state.SkipWithError("the text has no exact form in this encoding");
    return;
  }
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
  Policy phrases = kamiori::kFilePolicy;
  phrases.phrases = true;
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
          {"words", words},                  {"phrases", phrases}, {"pad", pad}, {"measure-utf-8", utf8},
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
