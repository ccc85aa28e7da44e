// The core's speed against a plain copy of the same units, side by side in
// one run: `engine_bench --benchmark_filter=Width50`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/japanese_text.h"
#include "kamiori/reshaper.h"

namespace {

// Built once, on first use, and shared, so every benchmark works from the same units and none
// times their making inside its loop.
const std::u16string& Text() {
  static const std::u16string text = kamiori::bench::JapaneseText(1 << 20);
  return text;
}

void BM_PlainCopy(benchmark::State& state) {
  const std::u16string& text = Text();
  // The copy's buffer has the size that Reshape needs, so both benchmarks write into equal
  // allocations, made outside the timed loop.
  std::u16string out(kamiori::MaxOutputUnits(text.size()), u'\0');
  for (auto _ : state) {
    std::copy(text.begin(), text.end(), out.begin());
    // These two make the compiler treat the output as read, or it could drop a copy whose result
    // is not used.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // Items are input units, so the copy's and the engine's rates can be compared directly, whatever
  // length the result has.
  state.SetItemsProcessed(state.iterations() * text.size());
}

void BM_Reshape(benchmark::State& state) {
  const std::u16string& text = Text();
  const int32_t width = static_cast<int32_t>(state.range(0));
  std::u16string out(kamiori::MaxOutputUnits(text.size()), u'\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(kamiori::Reshape(text, width, out.data()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * text.size());
}

// The window's worst pass: a full 16383-unit text at the slider's widths.
void BM_ReshapeWindowText(benchmark::State& state) {
  const std::u16string text = Text().substr(0, 16383);
  const int32_t width = static_cast<int32_t>(state.range(0));
  std::u16string out(kamiori::MaxOutputUnits(text.size()), u'\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(kamiori::Reshape(text, width, out.data()));
  }
  state.SetItemsProcessed(state.iterations() * text.size());
}

}  // namespace

// The shared Width50 prefix lets one filter run the copy and the engine together.
BENCHMARK(BM_PlainCopy)->Name("Width50/PlainCopy");
BENCHMARK(BM_Reshape)->Name("Width50/Reshape")->Arg(50);
BENCHMARK(BM_Reshape)->Name("Widths/Reshape")->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_ReshapeWindowText)->Name("Window/Reshape16383")->Arg(1)->Arg(50)->Arg(100);

BENCHMARK_MAIN();
