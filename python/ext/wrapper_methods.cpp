#include "python/ext/wrapper_methods.h"

#include "python/ext/fault.h"
#include "python/ext/wrapper.h"

namespace py = pybind11;

namespace kamiori_py {
namespace {

// CPython checks that self is a Wrapper (or a subclass's instance) before
// it calls a method of the class.
template <typename Result, Result (Wrapper::*method)(py::handle) const>
PyObject* Call(PyObject* self, PyObject* arg) {
  try {
    const Wrapper& wrapper = py::handle(self).cast<const Wrapper&>();
    return (wrapper.*method)(arg).release().ptr();
  } catch (...) {
    SetPythonError(std::current_exception());
    return nullptr;
  }
}

// The first lines of each docstring are the signature that help() and
// inspect show (CPython's __text_signature__).
PyMethodDef kMethods[] = {
    {"wrap", Call<py::list, &Wrapper::Wrap>, METH_O,
     "wrap($self, text, /)\n--\n\nAs kamiori.wrap(text) with this Wrapper's options: the lines, without\n"
     "their line ends."},
    {"fill", Call<py::str, &Wrapper::Fill>, METH_O,
     "fill($self, text, /)\n--\n\nAs kamiori.fill(text) with this Wrapper's options: the text re-broken, as\n"
     "one str."},
    {"rebreak", Call<py::bytes, &Wrapper::Rebreak>, METH_O,
     "rebreak($self, data, /)\n--\n\nThe bytes of a text (in encoding=, by default as their byte order mark\n"
     "says, else UTF-8) re-broken: the bytes that the command line writes for\n"
     "them. Any bytes-like object is taken. Bad input raises kamiori.Error\n"
     "with the byte offset of the fault."},
};

}  // namespace

void AddWrapperMethods(py::handle wrapper_class) {
  for (PyMethodDef& method : kMethods) {
    py::object descriptor = py::reinterpret_steal<py::object>(
        PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(wrapper_class.ptr()), &method));
    if (!descriptor) throw py::error_already_set();
    py::setattr(wrapper_class, method.ml_name, descriptor);
  }
}

}  // namespace kamiori_py
