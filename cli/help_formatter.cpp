#include "cli/help_formatter.h"

namespace kamiori::cli {

std::string HelpFormatter::make_description(const CLI::App*) const { return ""; }

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
  return CLI::Formatter::make_usage(app, name) + app->get_description() + "\n";
}

// "-w, --width"; --pad{ } (a flag whose value is optional, a space when
// absent) as --pad[=C], C its value's name.
std::string HelpFormatter::make_option_name(const CLI::Option* option, bool positional) const {
  std::string name = CLI::Formatter::make_option_name(option, positional);
  const size_t brace = name.find('{');
  if (brace != std::string::npos) {
    name.replace(brace, name.find('}', brace) - brace + 1, "[=" + option->get_type_name() + "]");
  }
  for (size_t comma = name.find(','); comma != std::string::npos; comma = name.find(',', comma + 2)) {
    name.insert(comma + 1, " ");
  }
  return name;
}

// The value's name alone; a flag's optional value is shown with its name.
std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  if (option->get_expected_max() == 0 || option->get_type_size() == 0 || option->get_type_name().empty()) return "";
  return " " + option->get_type_name();
}

}  // namespace kamiori::cli
