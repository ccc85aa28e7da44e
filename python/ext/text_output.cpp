#include "python/ext/text_output.h"

#include <algorithm>

namespace py = pybind11;

namespace kamiori_py {
namespace {

// Below this many units a str is made in one step, with the lock held: for
// a short result, letting go of the GIL costs more than it frees.
constexpr size_t kLongUnits = size_t{1} << 16;

char16_t LargestUnit(const char16_t* units, size_t n) {
  char16_t largest = 0;
  for (size_t i = 0; i < n; ++i) largest = std::max(largest, units[i]);  // vectorised
  return largest;
}

py::str FromUnits(const char16_t* units, size_t n) {
  PyObject* text;
  if (n < kLongUnits) {
    // CPython finds the narrowest kind that holds them.
    text = PyUnicode_FromKindAndData(PyUnicode_2BYTE_KIND, units, static_cast<Py_ssize_t>(n));
  } else {
    // A long result is copied with the GIL let go, so that other threads
    // run meanwhile. The str is made
    // of the kind its largest character needs, as every str must be, and is
    // nobody else's until it is returned.
    // Read with the lock held: one more handing over of the GIL between
    // threads costs more than this pass.
    const char16_t largest = LargestUnit(units, n);
    text = PyUnicode_New(static_cast<Py_ssize_t>(n), largest);
    if (text && PyUnicode_KIND(text) == PyUnicode_2BYTE_KIND) {
      py::gil_scoped_release unlocked;
      std::copy(units, units + n, reinterpret_cast<char16_t*>(PyUnicode_2BYTE_DATA(text)));
    } else if (text) {
      // Narrower: CPython copies unit by unit.
      Py_DECREF(text);
      text = PyUnicode_FromKindAndData(PyUnicode_2BYTE_KIND, units, static_cast<Py_ssize_t>(n));
    }
  }
  if (!text) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

py::str FromUtf8(const char* bytes, size_t n) {
  PyObject* text = PyUnicode_DecodeUTF8(bytes, static_cast<Py_ssize_t>(n), nullptr);
  if (!text) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

// Splits units (char or char16_t) at LF, dropping a CR before it.
template <typename Unit, typename Make>
py::list SplitLines(const Unit* units, size_t n, Make make) {
  const size_t breaks = static_cast<size_t>(std::count(units, units + n, Unit('\n')));
  const bool unended = n > 0 && units[n - 1] != Unit('\n');
  py::list lines(breaks + (unended ? 1 : 0));
  size_t start = 0;
  for (size_t i = 0; start < n; ++i) {
    const Unit* const end = std::find(units + start, units + n, Unit('\n'));
    const size_t stop = static_cast<size_t>(end - units);
    size_t text_end = stop;
    if (stop < n && text_end > start && units[text_end - 1] == Unit('\r')) --text_end;
    PyList_SET_ITEM(lines.ptr(), static_cast<Py_ssize_t>(i), make(units + start, text_end - start).release().ptr());
    start = stop + 1;
  }
  return lines;
}

const char16_t* Units(std::string_view bytes) { return reinterpret_cast<const char16_t*>(bytes.data()); }

}  // namespace

py::str Text(std::string_view bytes, TextForm form) {
  if (form == TextForm::kUtf16le) return FromUnits(Units(bytes), bytes.size() / 2);
  return FromUtf8(bytes.data(), bytes.size());
}

py::list Lines(std::string_view bytes, TextForm form) {
  if (form == TextForm::kUtf16le) return SplitLines(Units(bytes), bytes.size() / 2, FromUnits);
  return SplitLines(bytes.data(), bytes.size(), FromUtf8);
}

py::bytes Bytes(std::string_view bytes) { return py::bytes(bytes.data(), bytes.size()); }

}  // namespace kamiori_py
