// What was given of each option of the table, by the command line or by a
// program through the library, and the one way from it to Options: flags
// that options imply, the options that one cannot be used with, each value's
// check.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/option_definition.h"
#include "lib/options.h"

namespace kamiori {

struct GivenOption {
  const OptionDefinition* definition;
  bool given = false;
  std::string value;  // a flag's is unused
};

class GivenOptions {
 public:
  // None given: one for each option of the table, in its order.
  GivenOptions();

  std::vector<GivenOption>& All() { return given_; }
  const std::vector<GivenOption>& All() const { return given_; }
  // The option with the name, "-w" or "--width"; nullptr for none.
  GivenOption* Find(std::string_view name);
  const GivenOption* Find(std::string_view name) const;

  // The options given, stored into `options` group by group in the table's
  // order: first what each option that is on (given or implied) cannot be
  // used with, then each value. Gives the first fault, in the command
  // line's words ("--indent works on whole lines of the text: ...").
  std::optional<std::string> Apply(Options& options) const;

 private:
  std::optional<std::string> Refusal(const OptionDefinition& definition, const GivenOption& onBy) const;
  std::optional<std::string> Store(const GivenOption& given, Options& options) const;

  std::vector<GivenOption> given_;
};

// A value for one option as the reader of its kind takes it, checked on its
// own: the fault in the command line's words.
std::optional<std::string> CheckValue(const OptionDefinition& definition, const std::string& value);

}  // namespace kamiori
