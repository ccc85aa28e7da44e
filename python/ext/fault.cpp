#include "python/ext/fault.h"

namespace py = pybind11;

namespace kamiori_py {

void ThrowFault(const kamiori_error& err) {
  // The module's sink stops a stream only when it cannot hold more (Collect,
  // stream.cpp).
  const int code = err.code == KAMIORI_ESTOPPED ? KAMIORI_ENOMEM : err.code;
  std::optional<long long> offset;
  if (err.offset >= 0) offset = err.offset;
  throw Fault(code, offset, err.message);
}

void ThrowUsage(const std::string& message) { throw Fault(KAMIORI_EUSAGE, std::nullopt, message); }

namespace {

// kamiori.Error, kept for as long as the process runs: the translator may
// run until the interpreter ends.
py::handle error_class;

void Raise(const Fault& fault) {
  if (fault.code == KAMIORI_ENOMEM) {
    PyErr_SetString(PyExc_MemoryError, fault.what());
    return;
  }
  py::object offset = fault.offset ? py::object(py::int_(*fault.offset)) : py::object(py::none());
  py::object instance = error_class(py::str(fault.what()), fault.code, offset);
  PyErr_SetObject(error_class.ptr(), instance.ptr());
}

}  // namespace

void TranslateFaults(py::handle error) {
  error_class = error.inc_ref();
  py::register_exception_translator([](std::exception_ptr raised) {
    try {
      if (raised) std::rethrow_exception(raised);
    } catch (const Fault& fault) {
      Raise(fault);
    }
  });
}

void SetPythonError(std::exception_ptr raised) {
  try {
    std::rethrow_exception(raised);
  } catch (const Fault& fault) {
    Raise(fault);
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (const py::builtin_exception& error) {
    error.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
  }
}

}  // namespace kamiori_py
