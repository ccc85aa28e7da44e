// The bytes of a call's input, read from a Python object with the GIL held
// and valid, without it, as long as that object and this one live: a str
// as its own units (ASCII, or UTF-16 as text_form.h says) or encoded as
// UTF-8, a bytes object as it is, any other bytes-like object copied, since
// it may change while the engine works. Made and destroyed with the GIL.
#pragma once

#include <string>
#include <string_view>

#include <pybind11/pybind11.h>

#include "python/ext/text_form.h"

namespace kamiori_py {

class InputBytes {
 public:
  // As UTF-16LE when `utf16` allows and the str is held so, else as UTF-8.
  // A lone surrogate, which UTF-8 cannot hold, is a Fault of the input at
  // its UTF-8 byte offset.
  static InputBytes FromText(pybind11::handle text, bool utf16);
  // TypeError for what is not bytes-like.
  static InputBytes FromBytes(pybind11::handle data);

  std::string_view bytes() const { return copied_ ? std::string_view(copy_) : view_; }
  // Of a str.
  TextForm form() const { return form_; }

 private:
  std::string_view view_;
  TextForm form_ = TextForm::kUtf8;
  pybind11::object utf8_;  // a str's UTF-8 form, made for the call
  std::string copy_;
  bool copied_ = false;
};

}  // namespace kamiori_py
