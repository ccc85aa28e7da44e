// libkamiori's C API as a program calls it: options set by name from the
// input (valid, invalid and arbitrary names and values), then the rest of
// the input re-broken whole (into one buffer and through a sink), through a
// stream in pieces, and measured. The
// whole call and the stream must agree on the result or the fault, and no
// call may crash, leak or read past what it was given.
#include <kamiori/kamiori.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Choice {
  const char* name;
  std::vector<const char*> values;
};

const std::vector<Choice>& Choices() {
  static const std::vector<Choice> choices = {
      {"width", {"1", "2", "7", "30", "16383", "0", "16384", "x"}},
      {"encoding", {"utf-8", "cp932", "utf-16le", "SJIS", "latin1"}},
      {"lf", {"1", "0", "2"}},
      {"crlf", {"1", "0"}},
      {"best-fit", {"1"}},
      {"fit", {"1", "0"}},
      {"kinsoku", {"window", "jis", "no"}},
      {"words", {"1", "0"}},
      {"indent", {"1"}},
      {"reflow", {"1"}},
      {"phrases", {"1"}},
      {"pad", {" ", ".", "", "ab", "\x7F"}},
      {"measure", {"cp932", "utf-8", "columns", "bytes"}},
      {"ambiguous", {"narrow", "wide"}},
      {"raw", {"1"}},
      {"range", {"0:1"}},
      {"output", {"x"}},
  };
  return choices;
}

int Append(void* ctx, const char* data, size_t len) {
  static_cast<std::string*>(ctx)->append(data, len);
  return 0;
}

// Bytes of the input, copied so that a read past them is seen.
std::vector<char> Take(const uint8_t*& p, const uint8_t* end, size_t n) {
  n = std::min(n, static_cast<size_t>(end - p));
  std::vector<char> bytes(p, p + n);
  p += n;
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  const uint8_t* const end = data + size;
  kamiori_options* options = kamiori_options_new();
  kamiori_error err;
  // Options: each byte below 0xE0 picks a choice and a value; 0xE0 and above
  // sets a name and a value of the input's own bytes; 0xFF ends them.
  while (p < end && *p != 0xFF) {
    const uint8_t b = *p++;
    if (b < 0xE0) {
      const Choice& choice = Choices()[b % Choices().size()];
      const char* value = (b / 32) % 4 == 3 ? nullptr : choice.values[(b / 8) % choice.values.size()];
      kamiori_options_set(options, choice.name, value, &err);
    } else {
      const std::string name(reinterpret_cast<const char*>(p), std::min<size_t>(b - 0xE0, end - p));
      p += name.size();
      const std::string value(reinterpret_cast<const char*>(p), std::min<size_t>(3, end - p));
      p += value.size();
      kamiori_options_set(options, name.c_str(), value.c_str(), &err);
    }
  }
  if (p < end) ++p;
  const size_t cut = p < end ? *p++ : 0;
  const std::vector<char> text = Take(p, end, static_cast<size_t>(end - p));

  char* out = nullptr;
  size_t outLen = 0;
  kamiori_error wholeErr;
  const int whole = kamiori_rebreak(options, text.data(), text.size(), &out, &outLen, &wholeErr);
  if ((whole == KAMIORI_OK) != (out != nullptr)) std::abort();

  std::string streamed;
  kamiori_error streamErr;
  int stream = KAMIORI_EUSAGE;
  if (kamiori_stream* s = kamiori_stream_new(options, &streamErr)) {
    // Pieces of `cut` bytes and one byte by turns.
    size_t from = 0;
    stream = KAMIORI_OK;
    for (bool big = true; stream == KAMIORI_OK && from < text.size(); big = !big) {
      const size_t n = std::min(big ? cut : 1, text.size() - from);
      std::vector<char> piece(text.begin() + from, text.begin() + from + n);
      stream = kamiori_stream_write(s, piece.data(), piece.size(), Append, &streamed, &streamErr);
      from += n;
    }
    if (stream == KAMIORI_OK) stream = kamiori_stream_finish(s, Append, &streamed, &streamErr);
    kamiori_stream_free(s);
  }
  if (stream != whole) std::abort();
  if (whole == KAMIORI_OK && (streamed.size() != outLen || std::memcmp(streamed.data(), out, outLen) != 0)) {
    std::abort();
  }
  if (whole == KAMIORI_EINPUT && streamErr.offset != wholeErr.offset) std::abort();
  std::string toSink;
  kamiori_error toSinkErr;
  if (kamiori_rebreak_to(options, text.data(), text.size(), Append, &toSink, &toSinkErr) != whole) std::abort();
  if (whole == KAMIORI_OK && (toSink.size() != outLen || std::memcmp(toSink.data(), out, outLen) != 0)) std::abort();
  kamiori_free(out);

  const long long width = kamiori_width(options, text.data(), text.size(), &err);
  if ((width < 0) != (err.code != KAMIORI_OK)) std::abort();
  kamiori_options_free(options);
  return 0;
}
