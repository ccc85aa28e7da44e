// Input that cannot be read or is not text of its encoding. Every such
// message of the tool is made here, in one shape: "NAME: byte N: reason"
// when a byte of the input is at fault, "NAME: reason" when none is.
#pragma once

#include <stdexcept>
#include <string>

namespace kamiori::cli {

class InputError : public std::runtime_error {
 public:
  InputError(const std::string& inputName, const std::string& reason);
  InputError(const std::string& inputName, unsigned long long byte, const std::string& reason);
};

}  // namespace kamiori::cli
