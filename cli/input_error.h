// Invalid or unreadable input: the message names the file and byte offset.
#pragma once

#include <stdexcept>

namespace kamiori::cli {

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kamiori::cli
