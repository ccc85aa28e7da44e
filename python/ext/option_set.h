// The options of a call, from Python keywords: the command line's long
// names with `_` for `-`, set once into a kamiori_options that the calls
// then only read (so one set may serve many calls, in many threads).
#pragma once

#include <memory>

#include <pybind11/pybind11.h>

#include "kamiori/kamiori.h"
#include "python/ext/text_form.h"

namespace kamiori_py {

class OptionSet {
 public:
  // Each keyword's value: True/False for a flag ("1"/"0"), an int (width),
  // a str as the command line takes it, or None for the default; pad=True
  // is a space, pad=False no padding. A bad name or value is a Fault.
  // With `for_text`, a second set is made for str that go to the engine as
  // UTF-16LE (text_form.h).
  OptionSet(const pybind11::dict& keywords, bool for_text);

  // A Fault when the options cannot be used together.
  void Check() const;
  // A Fault when the options name an encoding: text (str) goes to the
  // engine as UTF-8, whatever they say.
  void CheckForText() const;

  const kamiori_options* get() const { return options_.get(); }
  // For a str in that form.
  const kamiori_options* get(TextForm form) const {
    return form == TextForm::kUtf16le ? utf16_.get() : options_.get();
  }
  // Whether a str may go as UTF-16LE.
  bool TakesUtf16() const { return utf16_ != nullptr; }
  // The keywords as given, for repr and pickling.
  const pybind11::dict& keywords() const { return keywords_; }

 private:
  struct Free {
    void operator()(kamiori_options* options) const { kamiori_options_free(options); }
  };

  std::unique_ptr<kamiori_options, Free> options_;
  std::unique_ptr<kamiori_options, Free> utf16_;  // the same with encoding "utf-16le"
  pybind11::dict keywords_;
  bool names_encoding_ = false;
};

}  // namespace kamiori_py
