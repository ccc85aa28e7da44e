// How a str goes to the engine and its result comes back. Where CPython
// holds a str as UTF-16 units already (one of the Basic Multilingual Plane,
// without surrogates, on a little-endian machine: most Japanese text), the
// engine reads those units in place as UTF-16LE and its result becomes a
// str by a copy, with no encoding or decoding either way; any other str
// goes as UTF-8. Both give the same lines.
#pragma once

namespace kamiori_py {

enum class TextForm {
  kUtf8,
  kUtf16le,
};

}  // namespace kamiori_py
