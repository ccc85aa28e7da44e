// kamiori.Stream: a text of any length in pieces, either all str or all
// bytes, with the same result as one call on the whole text and bounded
// memory. The result of str pieces is decoded as it comes: a character
// that a piece of the result cuts is carried to the next.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <pybind11/pybind11.h>

#include "kamiori/kamiori.h"
#include "python/ext/option_set.h"

namespace kamiori_py {

class Stream {
 public:
  // A Fault when the options cannot be used.
  explicit Stream(const pybind11::dict& keywords);

  // The result that the piece completes: str for str, bytes for bytes. A
  // piece of the other kind than the first one's is a TypeError.
  pybind11::object Feed(pybind11::object data);
  // The rest of the result, of the kind fed (bytes when nothing was fed).
  pybind11::object Finish();

 private:
  enum class Kind { kNone, kText, kBytes };

  // One C call on the stream, with the GIL released while it runs; the
  // stream's lock keeps callers in other threads out of it meanwhile.
  pybind11::object Run(std::string_view in, bool finish);

  struct Free {
    void operator()(kamiori_stream* stream) const { kamiori_stream_free(stream); }
  };

  OptionSet options_;
  std::unique_ptr<kamiori_stream, Free> stream_;
  Kind kind_ = Kind::kNone;  // of the first piece; read and set with the GIL held
  std::mutex mutex_;
  std::string carried_;  // UTF-8 bytes of a character cut by the result's piece
};

}  // namespace kamiori_py
