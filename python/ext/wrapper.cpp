/*
 * Keeps one set of options, checked on construction, and hands it with each call's text to the
 * functions of text_calls.h; those calls are const and leave the options as they are.
 */
#include "python/ext/wrapper.h"

#include "python/ext/text_calls.h"

namespace py = pybind11;

namespace kamiori_py {

Wrapper::Wrapper(const py::dict& keywords) : options_(keywords, true) { options_.Check(); }

py::list Wrapper::Wrap(py::handle text) const { return WrapText(options_, text); }

py::str Wrapper::Fill(py::handle text) const { return FillText(options_, text); }

py::bytes Wrapper::Rebreak(py::handle data) const { return RebreakBytes(options_, data); }

std::string Wrapper::Repr() const {
  std::string repr = "kamiori.Wrapper(";
  // Empty until the first keyword is written, so no comma leads the list.
  const char* separator = "";
  for (const auto& [key, value] : options_.keywords()) {
    repr.append(separator).append(py::str(key).cast<std::string>()).append("=");
    repr.append(py::repr(value).cast<std::string>());
    separator = ", ";
  }
  return repr + ")";
}

}  // namespace kamiori_py
