#include "python/ext/text_input.h"

#include <cstdio>

#include "python/ext/fault.h"

namespace py = pybind11;

namespace kamiori_py {
namespace {

// Turns the UnicodeEncodeError that UTF-8 raised for `text` into a Fault at
// the bad character's byte offset in the UTF-8 form.
[[noreturn]] void ThrowUnencodable(py::handle text) {
  py::error_already_set raised;
  if (!raised.matches(PyExc_UnicodeEncodeError)) throw raised;
  const Py_ssize_t start = raised.value().attr("start").cast<Py_ssize_t>();
  // What comes before the first character UTF-8 cannot hold can be encoded.
  const Py_ssize_t offset = py::len(text[py::slice(0, start, 1)].attr("encode")("utf-8"));
  const auto code_point = static_cast<unsigned>(PyUnicode_ReadChar(text.ptr(), start));
  char message[96];
  std::snprintf(message, sizeof message, "byte %zd: the lone surrogate U+%04X cannot be UTF-8", offset, code_point);
  throw Fault(KAMIORI_EINPUT, offset, message);
}

// Whether UTF-16 units hold a surrogate: in a str each is a code point of
// its own, which as UTF-16LE would pair with its neighbour or be invalid.
bool HasSurrogate(const Py_UCS2* units, size_t n) {
  bool found = false;
  // No early exit: the loop stays simple enough to be vectorised.
  for (size_t i = 0; i < n; ++i) found |= (units[i] & 0xF800) == 0xD800;
  return found;
}

}  // namespace

InputBytes InputBytes::FromText(py::handle text, bool utf16) {
  if (!PyUnicode_Check(text.ptr())) {
    throw py::type_error("expected str, got " + py::str(py::type::handle_of(text).attr("__name__")).cast<std::string>());
  }
#if PY_VERSION_HEX < 0x030C0000
  if (PyUnicode_READY(text.ptr()) != 0) throw py::error_already_set();
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (utf16 && PyUnicode_KIND(text.ptr()) == PyUnicode_2BYTE_KIND) {
    const Py_UCS2* const units = PyUnicode_2BYTE_DATA(text.ptr());
    const auto n = static_cast<size_t>(PyUnicode_GET_LENGTH(text.ptr()));
    if (!HasSurrogate(units, n)) {
      InputBytes input;
      input.view_ = std::string_view(reinterpret_cast<const char*>(units), 2 * n);
      input.form_ = TextForm::kUtf16le;
      return input;
    }
  }
#endif
  InputBytes input;
  if (PyUnicode_IS_ASCII(text.ptr())) {
    // Its characters are its UTF-8.
    input.view_ = std::string_view(static_cast<const char*>(PyUnicode_DATA(text.ptr())),
                                   static_cast<size_t>(PyUnicode_GET_LENGTH(text.ptr())));
    return input;
  }
  // A bytes object for this call, not the UTF-8 copy that CPython would
  // keep with the str for as long as it lives.
  input.utf8_ = py::reinterpret_steal<py::object>(PyUnicode_AsUTF8String(text.ptr()));
  if (!input.utf8_) ThrowUnencodable(text);
  input.view_ = std::string_view(PyBytes_AS_STRING(input.utf8_.ptr()), static_cast<size_t>(PyBytes_GET_SIZE(input.utf8_.ptr())));
  return input;
}

InputBytes InputBytes::FromBytes(py::handle data) {
  InputBytes input;
  if (PyBytes_Check(data.ptr())) {
    input.view_ = std::string_view(PyBytes_AS_STRING(data.ptr()), static_cast<size_t>(PyBytes_GET_SIZE(data.ptr())));
    return input;
  }
  if (!PyObject_CheckBuffer(data.ptr())) {
    throw py::type_error("expected bytes or another bytes-like object, got " +
                         py::str(py::type::handle_of(data).attr("__name__")).cast<std::string>());
  }
  // PyBUF_SIMPLE: one contiguous run of bytes, or a BufferError.
  Py_buffer view;
  if (PyObject_GetBuffer(data.ptr(), &view, PyBUF_SIMPLE) != 0) throw py::error_already_set();
  try {
    input.copy_.assign(static_cast<const char*>(view.buf), static_cast<size_t>(view.len));
  } catch (...) {
    PyBuffer_Release(&view);
    throw;
  }
  PyBuffer_Release(&view);
  input.copied_ = true;
  return input;
}

}  // namespace kamiori_py
