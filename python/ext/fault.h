// A fault of a call, carried as a C++ exception to the module's edge, where
// it becomes kamiori.Error (or MemoryError).
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include <pybind11/pybind11.h>

#include "kamiori/kamiori.h"

namespace kamiori_py {

class Fault : public std::runtime_error {
 public:
  Fault(int code, std::optional<long long> offset, const std::string& message)
      : std::runtime_error(message), code(code), offset(offset) {}

  const int code;                         // KAMIORI_EINPUT, KAMIORI_EUSAGE or KAMIORI_ENOMEM
  const std::optional<long long> offset;  // of the bad input's byte
};

// The fault that a failed C call filled in.
[[noreturn]] void ThrowFault(const kamiori_error& err);
// A call made wrongly, found on this side of the C API.
[[noreturn]] void ThrowUsage(const std::string& message);

// Makes a Fault raise `error_class` (kamiori.Error), or MemoryError when
// memory ran out, from the calls that pybind11 dispatches.
void TranslateFaults(pybind11::handle error_class);
// Sets Python's error for what a call threw (a Fault, pybind11's errors,
// out of memory), for the methods that pybind11 does not dispatch.
void SetPythonError(std::exception_ptr raised);

}  // namespace kamiori_py
