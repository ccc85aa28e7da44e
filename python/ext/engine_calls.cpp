#include "python/ext/engine_calls.h"

#include <pybind11/pybind11.h>

#include <string>

#include "python/ext/fault.h"

namespace py = pybind11;

namespace kamiori_py {

namespace {

// What a thread keeps between its calls, unless a call made it large.
constexpr size_t kKeptBytes = size_t{16} << 20;

int Append(void* ctx, const char* data, size_t len) {
  static_cast<std::string*>(ctx)->append(data, len);
  return 0;
}

}  // namespace

Result Rebreak(const kamiori_options* options, std::string_view in) {
  thread_local std::string kept;
  if (kept.capacity() > kKeptBytes) std::string().swap(kept);
  kept.clear();
  kept.reserve(in.size() + in.size() / 8 + 64);  // the text and its new line breaks, mostly
  kamiori_error err;
  int code;
  {
    py::gil_scoped_release unlocked;
    code = kamiori_rebreak_to(options, in.data(), in.size(), Append, &kept, &err);
  }
  if (code != KAMIORI_OK) ThrowFault(err);
  Result result;
  result.bytes_ = kept;
  return result;
}

long long Width(const kamiori_options* options, std::string_view text) {
  kamiori_error err;
  long long width;
  {
    py::gil_scoped_release unlocked;
    width = kamiori_width(options, text.data(), text.size(), &err);
  }
  if (width < 0) ThrowFault(err);
  return width;
}

}  // namespace kamiori_py
