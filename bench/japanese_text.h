// The benchmarks' text: Japanese prose-like units, mostly kana and kanji,
// some ASCII words and digits, marks and line breaks, as people paste it.
#pragma once

#include <cstddef>
#include <iterator>
#include <random>
#include <string>

namespace kamiori::bench {

inline std::u16string JapaneseText(size_t units) {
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

}  // namespace kamiori::bench
