// The engine's result as Python objects. The result of a str is UTF-8,
// since it is the input's own bytes with line breaks put in.
#pragma once

#include <string_view>

#include <pybind11/pybind11.h>

namespace kamiori_py {

pybind11::str Text(std::string_view utf8);
// The lines without their line ends, split at LF and CR LF only (a CR alone
// is a character of its line); a final line break begins no empty line.
pybind11::list Lines(std::string_view utf8);
pybind11::bytes Bytes(std::string_view bytes);

}  // namespace kamiori_py
