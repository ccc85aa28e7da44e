// Wrapper's methods of one text each (wrap, fill, rebreak), as CPython's
// own METH_O methods rather than through pybind11's dispatcher, whose
// argument loading costs about 0.2 µs a call: a sixth of a whole call on a
// 40-character text. They are what a program calls once per record.
#pragma once

#include <pybind11/pybind11.h>

namespace kamiori_py {

// Adds them to the class that pybind11 made for Wrapper.
void AddWrapperMethods(pybind11::handle wrapper_class);

}  // namespace kamiori_py
