// The C API's whole-text calls, with the GIL released while the engine
// works: the input must stay alive and unchanged meanwhile (text_input.h).
#pragma once

#include <cstddef>
#include <string_view>

#include "kamiori/kamiori.h"

namespace kamiori_py {

// The result of the calling thread's last call, in memory that the thread
// keeps for the next one: a fresh buffer for every call would cost page
// faults that hold up the process's other threads. Valid until the thread's
// next call.
class Result {
 public:
  std::string_view bytes() const { return bytes_; }

 private:
  friend Result Rebreak(const kamiori_options* options, std::string_view in);
  std::string_view bytes_;
};

// kamiori_rebreak_to; a Fault when it fails.
Result Rebreak(const kamiori_options* options, std::string_view in);
// kamiori_width; a Fault when it fails.
long long Width(const kamiori_options* options, std::string_view text);

}  // namespace kamiori_py
