#include "python/ext/engine_calls.h"

#include <pybind11/pybind11.h>

#include "python/ext/fault.h"

namespace py = pybind11;

namespace kamiori_py {

Result Rebreak(const kamiori_options* options, std::string_view in) {
  Result result;
  char* out = nullptr;
  kamiori_error err;
  int code;
  {
    py::gil_scoped_release unlocked;
    code = kamiori_rebreak(options, in.data(), in.size(), &out, &result.size_, &err);
  }
  if (code != KAMIORI_OK) ThrowFault(err);
  result.data_.reset(out);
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
