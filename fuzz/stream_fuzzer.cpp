// The streaming reshaper gives the whole-text result, with or without a
// range and by either policy, with or without the rules beyond the window's,
// however the text is cut into pieces. With those rules nothing is lost:
// the result without line breaks and padding is the text without breaks
// (and without spaces and quote marks where the rules put prefixes in or
// drop spaces at breaks).
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "kamiori/reshaper.h"
#include "kamiori/stream_reshaper.h"
#include "fuzz_input.h"

namespace {

struct StringSink : kamiori::UnitSink {
  std::u16string units;
  void Put(const char16_t* p, size_t n) override { units.append(p, n); }
};

// ReshapeRange's joining, around the range re-broken by the policy.
std::u16string RangeByRules(const std::u16string& text, int32_t width, long long start, long long end,
                            const kamiori::Policy& policy) {
  const long long size = static_cast<long long>(text.size());
  start = std::clamp(start, 0LL, size);
  end = std::clamp(end, 0LL, size);
  if (end <= start) return kamiori::Reshape(text, width, policy);
  return text.substr(0, start) + u"\r\n" + kamiori::Reshape(text.substr(start, end - start), width, policy) +
         text.substr(end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kamiori::fuzz::FuzzInput input(data, size);
  const int32_t width = input.Width();
  const uint8_t flags = input.Byte();
  const bool ranged = flags & 1;
  // The window's policy, or a file's; the rules beyond the window's on top.
  const bool rules = flags & 4;
  kamiori::Policy policy = (rules || !ranged) && (flags & 2) ? kamiori::kFilePolicy : kamiori::kBoxPolicy;
  if (rules) policy = input.Rules(policy);
  const long long start = static_cast<int16_t>(input.Word());
  const long long end = static_cast<int16_t>(input.Word());
  uint8_t pieces[4];
  for (uint8_t& piece : pieces) piece = static_cast<uint8_t>(1 + input.Byte() % 40);
  const std::u16string text = rules ? input.TextForRules() : input.Text();

  StringSink sink;
  std::optional<kamiori::StreamReshaper> stream;
  if (ranged) {
    stream.emplace(width, start, end, sink, policy);
  } else {
    stream.emplace(width, sink, policy);
  }
  size_t at = 0;
  for (size_t k = 0; at < text.size(); ++k) {
    const size_t n = std::min<size_t>(pieces[k % 4], text.size() - at);
    stream->Write(text.data() + at, n);
    at += n;
  }
  stream->Finish();
  const std::u16string expected = !ranged ? kamiori::Reshape(text, width, policy)
                                  : rules  ? RangeByRules(text, width, start, end, policy)
                                           : kamiori::ReshapeRange(text, width, start, end);
  if (sink.units != expected) std::abort();
  if (rules && text.find(u'#') == std::u16string::npos) {
    kamiori::Policy textPolicy = policy;
    textPolicy.pad = 0;
    if (kamiori::fuzz::WithoutWhatRulesPutIn(sink.units, policy) !=
        kamiori::fuzz::WithoutWhatRulesPutIn(text, textPolicy)) {
      std::abort();
    }
  }
  return 0;
}
