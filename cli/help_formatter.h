// The layout of `kamiori --help`, as GNU tools print theirs: the usage line,
// then what the program does, then each option ("-w, --width N") with what
// it does. CLI11's own notes on options ("Excludes: ...") are left out; where
// a combination is refused, the option's text says so in words, and the
// error message names both options.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace kamiori::cli {

class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { label("Positionals", "Arguments"); }
  std::string make_description(const CLI::App* app) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_option_name(const CLI::Option* option, bool positional) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace kamiori::cli
