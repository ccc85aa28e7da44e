/*
 * Reads a call's input, runs the engine on it and hands back the result. For a str, the form
 * chosen on reading also picks the option set and the decoder, so all three must agree.
 */
#include "python/ext/text_calls.h"

#include "python/ext/engine_calls.h"
#include "python/ext/text_input.h"
#include "python/ext/text_output.h"

namespace py = pybind11;

namespace kamiori_py {
namespace {

InputBytes TextInput(const OptionSet& options, py::handle text) {
  options.CheckForText();
  return InputBytes::FromText(text, options.TakesUtf16());
}

}  // namespace

py::list WrapText(const OptionSet& options, py::handle text) {
  const InputBytes input = TextInput(options, text);
  // The result lies in memory that the thread reuses, so its lines are copied into str objects
  // before this returns.
  return Lines(Rebreak(options.get(input.form()), input.bytes()).bytes(), input.form());
}

py::str FillText(const OptionSet& options, py::handle text) {
  const InputBytes input = TextInput(options, text);
  return Text(Rebreak(options.get(input.form()), input.bytes()).bytes(), input.form());
}

py::bytes RebreakBytes(const OptionSet& options, py::handle data) {
  const InputBytes input = InputBytes::FromBytes(data);
  return Bytes(Rebreak(options.get(), input.bytes()).bytes());
}

long long WidestLine(const OptionSet& options, py::handle text) {
  if (PyUnicode_Check(text.ptr())) {
    const InputBytes input = TextInput(options, text);
    return Width(options.get(input.form()), input.bytes());
  }
  // The temporary lives until the full expression ends, so its bytes outlast the engine's call.
  return Width(options.get(), InputBytes::FromBytes(text).bytes());
}

}  // namespace kamiori_py
