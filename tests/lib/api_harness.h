// The C API of kamiori/kamiori.h as the tests call it: options by name, the
// whole-text call and streams into strings, and the same options as the
// command line's arguments.
#pragma once

#include <kamiori/kamiori.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "run_kamiori.h"

namespace kamiori::testing {

struct OptionsDeleter {
  void operator()(kamiori_options* options) const { kamiori_options_free(options); }
};
using OptionsPtr = std::unique_ptr<kamiori_options, OptionsDeleter>;

struct StreamDeleter {
  void operator()(kamiori_stream* stream) const { kamiori_stream_free(stream); }
};
using StreamPtr = std::unique_ptr<kamiori_stream, StreamDeleter>;

// Options as names and values: "1" for a flag that is on.
using Named = std::vector<std::pair<std::string, std::string>>;

// The command line's arguments for the same options.
inline Args ArgsOf(const Named& named) {
  static const std::vector<std::string> kFlags = {"fit", "words", "phrases", "indent", "reflow",
                                                  "lf",  "crlf",  "best-fit"};
  Args args;
  for (const auto& [name, value] : named) {
    const bool flag = std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end();
    if (flag && value == "0") continue;
    if (flag) {
      args.push_back("--" + name);
    } else {
      args.push_back("--" + name + "=" + value);
    }
  }
  return args;
}

inline OptionsPtr MakeOptions(const Named& named, kamiori_error* err = nullptr) {
  OptionsPtr options(kamiori_options_new());
  for (const auto& [name, value] : named) {
    if (kamiori_options_set(options.get(), name.c_str(), value.c_str(), err) != 0) return nullptr;
  }
  return options;
}

// What a call gave: its code, its error, and the result.
struct Outcome {
  int code;
  kamiori_error error;
  std::string out;
};

inline Outcome Rebreak(const kamiori_options* options, const std::string& in) {
  Outcome outcome{};
  char* out = nullptr;
  size_t n = 0;
  outcome.code = kamiori_rebreak(options, in.data(), in.size(), &out, &n, &outcome.error);
  if (out) {
    outcome.out.assign(out, n);
    kamiori_free(out);
  }
  return outcome;
}

inline int AppendTo(void* ctx, const char* data, size_t len) {
  static_cast<std::string*>(ctx)->append(data, len);
  return 0;
}

// The whole text at once, the result through a sink.
inline Outcome RebreakTo(const kamiori_options* options, const std::string& in) {
  Outcome outcome{};
  outcome.code = kamiori_rebreak_to(options, in.data(), in.size(), AppendTo, &outcome.out, &outcome.error);
  return outcome;
}

// The input through a stream, in pieces that end at `cuts` (ascending
// offsets); the result is what the sink got.
inline Outcome Streamed(const kamiori_options* options, const std::string& in, const std::vector<size_t>& cuts) {
  Outcome outcome{};
  StreamPtr stream(kamiori_stream_new(options, &outcome.error));
  if (!stream) {
    outcome.code = outcome.error.code;
    return outcome;
  }
  size_t from = 0;
  for (size_t cut : cuts) {
    cut = std::min(cut, in.size());
    if (cut < from) continue;
    outcome.code =
        kamiori_stream_write(stream.get(), in.data() + from, cut - from, AppendTo, &outcome.out, &outcome.error);
    if (outcome.code != 0) return outcome;
    from = cut;
  }
  outcome.code = kamiori_stream_write(stream.get(), in.data() + from, in.size() - from, AppendTo, &outcome.out,
                                      &outcome.error);
  if (outcome.code != 0) return outcome;
  outcome.code = kamiori_stream_finish(stream.get(), AppendTo, &outcome.out, &outcome.error);
  return outcome;
}

}  // namespace kamiori::testing
