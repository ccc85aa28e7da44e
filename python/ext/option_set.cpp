/*
 * Turns Python keywords into the engine's option strings, one kamiori_options_set per keyword, so
 * the engine judges names and values and its error becomes a Fault. When str input is expected and
 * no encoding is given, the finished set is copied and the copy switched to UTF-16LE. Whether the
 * options fit together is tested by Check, which the constructor does not call.
 */
#include "python/ext/option_set.h"

#include <algorithm>
#include <optional>
#include <string>

#include "python/ext/fault.h"

namespace py = pybind11;

namespace kamiori_py {
namespace {

// What the C API takes for a keyword's value; nothing for the default.
std::optional<std::string> OptionValue(const std::string& name, py::handle value) {
  if (value.is_none()) return std::nullopt;
  // Before the int test: bool is a subclass of int, and str(True) would give "True" instead of
  // "1".
  if (PyBool_Check(value.ptr())) {
    // --pad without a value pads with spaces; it is no flag of "1" and "0".
    if (name == "pad") return value.ptr() == Py_True ? std::optional<std::string>(" ") : std::nullopt;
    return value.ptr() == Py_True ? "1" : "0";
  }
  if (PyLong_Check(value.ptr())) return py::str(value).cast<std::string>();
  if (PyUnicode_Check(value.ptr())) {
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
    if (!utf8) {
      PyErr_Clear();
      ThrowUsage(name + ": the value is not text that UTF-8 can hold");
    }
    std::string text(utf8, static_cast<size_t>(size));
    // The value travels on as a C string, which ends at the first NUL: "a\0b" would be read as
    // "a".
    if (text.find('\0') != std::string::npos) ThrowUsage(name + ": the value holds a NUL character");
    return text;
  }
  ThrowUsage(name + "=" + py::repr(value).cast<std::string>() + ": neither a str, an int, a bool nor None");
}

}  // namespace

OptionSet::OptionSet(const py::dict& keywords, bool for_text)
    : options_(kamiori_options_new()), keywords_(keywords.attr("copy")()) {
  if (!options_) throw std::bad_alloc();
  for (const auto& [key, value] : keywords) {
    std::string name = py::str(key).cast<std::string>();
    std::replace(name.begin(), name.end(), '_', '-');
    const std::optional<std::string> given = OptionValue(name, value);
    kamiori_error err;
    if (kamiori_options_set(options_.get(), name.c_str(), given ? given->c_str() : nullptr, &err) != KAMIORI_OK) {
      ThrowFault(err);
    }
    // encoding=None counts as not named, so a str is still accepted.
    if (name == "encoding") names_encoding_ = given.has_value();
  }
  if (for_text && !names_encoding_) {
    utf16_.reset(kamiori_options_copy(options_.get()));
    if (!utf16_) throw std::bad_alloc();
    // A refusal here is no fault: utf16_ goes back to null, TakesUtf16() is false and every str
    // goes as UTF-8.
    if (kamiori_options_set(utf16_.get(), "encoding", "utf-16le", nullptr) != KAMIORI_OK) utf16_.reset();
  }
}

void OptionSet::Check() const {
  kamiori_error err;
  if (kamiori_options_check(options_.get(), &err) != KAMIORI_OK) ThrowFault(err);
}

void OptionSet::CheckForText() const {
  if (names_encoding_) {
    ThrowUsage("encoding is for bytes: a str goes to the engine as UTF-8 and comes back as str");
  }
}

}  // namespace kamiori_py
