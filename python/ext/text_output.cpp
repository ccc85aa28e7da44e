#include "python/ext/text_output.h"

#include <algorithm>
#include <cstring>

namespace py = pybind11;

namespace kamiori_py {

py::str Text(std::string_view utf8) {
  PyObject* text = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), nullptr);
  if (!text) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

py::list Lines(std::string_view utf8) {
  const size_t breaks = static_cast<size_t>(std::count(utf8.begin(), utf8.end(), '\n'));
  const bool unended = !utf8.empty() && utf8.back() != '\n';
  py::list lines(breaks + (unended ? 1 : 0));
  size_t start = 0;
  for (size_t i = 0; start < utf8.size(); ++i) {
    const char* const end = static_cast<const char*>(std::memchr(utf8.data() + start, '\n', utf8.size() - start));
    const size_t stop = end ? static_cast<size_t>(end - utf8.data()) : utf8.size();
    size_t text_end = stop;
    if (end && text_end > start && utf8[text_end - 1] == '\r') --text_end;
    PyList_SET_ITEM(lines.ptr(), static_cast<Py_ssize_t>(i), Text(utf8.substr(start, text_end - start)).release().ptr());
    start = stop + 1;
  }
  return lines;
}

py::bytes Bytes(std::string_view bytes) { return py::bytes(bytes.data(), bytes.size()); }

}  // namespace kamiori_py
