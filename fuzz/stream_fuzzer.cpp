// The streaming reshaper gives the whole-text result, with or without a
// range and by either policy, however the text is cut into pieces.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/reshaper.h"
#include "engine/stream_reshaper.h"
#include "fuzz_input.h"

namespace {

struct StringSink : kamiori::UnitSink {
  std::u16string units;
  void Put(const char16_t* p, size_t n) override { units.append(p, n); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kamiori::fuzz::FuzzInput input(data, size);
  const int32_t width = input.Width();
  const uint8_t flags = input.Byte();
  const bool ranged = flags & 1;
  // The window's policy, or a file's.
  const kamiori::Policy policy = !ranged && (flags & 2) ? kamiori::kFilePolicy : kamiori::kBoxPolicy;
  const long long start = static_cast<int16_t>(input.Word());
  const long long end = static_cast<int16_t>(input.Word());
  uint8_t pieces[4];
  for (uint8_t& piece : pieces) piece = static_cast<uint8_t>(1 + input.Byte() % 40);
  const std::u16string text = input.Text();

  StringSink sink;
  std::optional<kamiori::StreamReshaper> stream;
  if (ranged) {
    stream.emplace(width, start, end, sink);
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
  const std::u16string expected =
      ranged ? kamiori::ReshapeRange(text, width, start, end) : kamiori::Reshape(text, width, policy);
  if (sink.units != expected) std::abort();
  return 0;
}
