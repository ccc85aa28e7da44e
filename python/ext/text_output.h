// The engine's result as Python objects. The result of a str is in the
// form it went in (text_form.h): the input's own units with line breaks put
// in.
#pragma once

#include <string_view>

#include <pybind11/pybind11.h>

#include "python/ext/text_form.h"

namespace kamiori_py {

pybind11::str Text(std::string_view bytes, TextForm form = TextForm::kUtf8);
// The lines without their line ends, split at LF and CR LF only (a CR alone
// is a character of its line); a final line break begins no empty line.
pybind11::list Lines(std::string_view bytes, TextForm form);
pybind11::bytes Bytes(std::string_view bytes);

}  // namespace kamiori_py
