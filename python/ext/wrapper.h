// kamiori.Wrapper: options checked and made once, for many calls, in any
// number of threads at once (the calls only read them).
#pragma once

#include <string>

#include <pybind11/pybind11.h>

#include "python/ext/option_set.h"

namespace kamiori_py {

class Wrapper {
 public:
  // All the keywords, width among them; a Fault when they cannot be used.
  explicit Wrapper(const pybind11::dict& keywords);

  pybind11::list Wrap(pybind11::handle text) const;
  pybind11::str Fill(pybind11::handle text) const;
  pybind11::bytes Rebreak(pybind11::handle data) const;

  // A copy of the keywords it was made with.
  pybind11::dict Keywords() const { return options_.keywords().attr("copy")(); }
  std::string Repr() const;

 private:
  OptionSet options_;
};

}  // namespace kamiori_py
