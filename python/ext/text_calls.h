// What wrap, fill, width and Wrapper's methods do with their options, once
// these are made: input read, the engine called, the result made Python's.
#pragma once

#include <pybind11/pybind11.h>

#include "python/ext/option_set.h"

namespace kamiori_py {

pybind11::list WrapText(const OptionSet& options, pybind11::handle text);
pybind11::str FillText(const OptionSet& options, pybind11::handle text);
pybind11::bytes RebreakBytes(const OptionSet& options, pybind11::handle data);
// Of a str (as UTF-8) or of bytes (in the options' encoding).
long long WidestLine(const OptionSet& options, pybind11::handle text);

}  // namespace kamiori_py
