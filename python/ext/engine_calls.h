// The C API's whole-text calls, with the GIL released while the engine
// works: the input must stay alive and unchanged meanwhile (text_input.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "kamiori/kamiori.h"

namespace kamiori_py {

// The result as the library allocated it, freed with kamiori_free.
class Result {
 public:
  std::string_view bytes() const { return {data_.get(), size_}; }

 private:
  friend Result Rebreak(const kamiori_options* options, std::string_view in);
  struct Free {
    void operator()(char* p) const { kamiori_free(p); }
  };
  std::unique_ptr<char, Free> data_;
  size_t size_ = 0;
};

// kamiori_rebreak; a Fault when it fails.
Result Rebreak(const kamiori_options* options, std::string_view in);
// kamiori_width; a Fault when it fails.
long long Width(const kamiori_options* options, std::string_view text);

}  // namespace kamiori_py
