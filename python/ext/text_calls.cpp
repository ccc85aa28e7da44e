#include "python/ext/text_calls.h"

#include "python/ext/engine_calls.h"
#include "python/ext/text_input.h"
#include "python/ext/text_output.h"

namespace py = pybind11;

namespace kamiori_py {
namespace {

Result RebreakText(const OptionSet& options, py::handle text) {
  options.CheckForText();
  const InputBytes input = InputBytes::FromText(text);
  return Rebreak(options.get(), input.bytes());
}

}  // namespace

py::list WrapText(const OptionSet& options, py::handle text) { return Lines(RebreakText(options, text).bytes()); }

py::str FillText(const OptionSet& options, py::handle text) { return Text(RebreakText(options, text).bytes()); }

py::bytes RebreakBytes(const OptionSet& options, py::handle data) {
  const InputBytes input = InputBytes::FromBytes(data);
  return Bytes(Rebreak(options.get(), input.bytes()).bytes());
}

long long WidestLine(const OptionSet& options, py::handle text) {
  if (PyUnicode_Check(text.ptr())) {
    options.CheckForText();
    return Width(options.get(), InputBytes::FromText(text).bytes());
  }
  return Width(options.get(), InputBytes::FromBytes(text).bytes());
}

}  // namespace kamiori_py
