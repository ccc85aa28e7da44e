// The core's speed against a plain copy of the same units, side by side in
// one run: `engine_bench --benchmark_filter=Width50`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/reshaper.h"

namespace {

// A Japanese prose-like text: mostly kana and kanji, some ASCII words and
// digits, marks and line breaks, as people paste it.
std::u16string JapaneseText(size_t units) {
  static const std::u16string kWords[] = {
      u"今日は", u"良い", u"天気", u"です", u"。", u"、", u"明日も", u"晴れる",
      u"でしょう", u"価格は", u"100円", u"（税込）", u"Kamiori", u"テキスト",
      u"を", u"整形", u"します", u"ｶﾀｶﾅ", u" ", u"\r\n"};
  std::mt19937 rng(1);
  std::uniform_int_distribution<size_t> pick(0, std::size(kWords) - 1);
  std::u16string text;
  while (text.size() < units) text += kWords[pick(rng)];
  text.resize(units);
  return text;
}

const std::u16string& Text() {
  static const std::u16string text = JapaneseText(1 << 20);
  return text;
}

void BM_PlainCopy(benchmark::State& state) {
  const std::u16string& text = Text();
  std::u16string out(kamiori::MaxOutputUnits(text.size()), u'\0');
  for (auto _ : state) {
    std::copy(text.begin(), text.end(), out.begin());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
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

BENCHMARK(BM_PlainCopy)->Name("Width50/PlainCopy");
BENCHMARK(BM_Reshape)->Name("Width50/Reshape")->Arg(50);
BENCHMARK(BM_Reshape)->Name("Widths/Reshape")->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_ReshapeWindowText)->Name("Window/Reshape16383")->Arg(1)->Arg(50)->Arg(100);

BENCHMARK_MAIN();
