/*
 * Turns the program's arguments into Options, or into the text and exit code to end with. The
 * constructor declares every entry of the option table to CLI11, bound to the matching
 * GivenOption; Parse lets CLI11 fill those in, marks which were given and has GivenOptions apply
 * them. Options is not touched until CLI11 has accepted the whole command line.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/help_formatter.h"
#include "cli/help_text.h"
#include "cli/report.h"
#include "lib/given_options.h"

namespace kamiori::cli {
namespace {

std::string UsageError(const std::string& reason) { return UsageFailure(reason).what(); }

// CLI11 reads the arguments into what is given of each option of the table;
// GivenOptions turns that into the options.
class CommandLine {
 public:
  CommandLine();
  ParseOutcome Parse(const std::vector<std::string>& args, Options& options);

 private:
  void Declare(GivenOption& given, CLI::Option*& option);

  CLI::App app_{kHelpDescription, "kamiori"};
  // given_ must stand before options_, whose initializer asks for its size. CLI11 writes straight
  // into its elements, so the vector must not be resized once they are declared.
  GivenOptions given_;
  std::vector<CLI::Option*> options_;  // CLI11's, one for each of given_
};

CommandLine::CommandLine() : options_(given_.All().size(), nullptr) {
  std::vector<GivenOption>& all = given_.All();
  app_.footer(kHelpFooter);
  app_.formatter(std::make_shared<HelpFormatter>());
  // CLI11 answers these before any check, and --help lists them first.
  for (size_t i = 0; i < all.size(); ++i) {
    const OptionDefinition& definition = *all[i].definition;
    if (definition.kind == OptionKind::kHelp) options_[i] = app_.set_help_flag(definition.names, definition.help);
    if (definition.kind == OptionKind::kVersion) {
      options_[i] = app_.set_version_flag(definition.names, "kamiori " KAMIORI_VERSION, definition.help);
    }
  }
  for (size_t i = 0; i < all.size(); ++i) Declare(all[i], options_[i]);
  // Exclusions need a pass of their own, since an option may name one declared after it. Find
  // gives a pointer into `all`, and subtracting the start makes it the index of the matching CLI11
  // option.
  for (size_t i = 0; i < all.size(); ++i) {
    for (const std::string& other : all[i].definition->excludes) {
      options_[i]->excludes(options_[given_.Find(other) - all.data()]);
    }
  }
}

void CommandLine::Declare(GivenOption& given, CLI::Option*& option) {
  const OptionDefinition& definition = *given.definition;
  switch (definition.kind) {
    case OptionKind::kFlag:
      // A flag is given when it is on: --fit=0 turns it off.
      option = app_.add_flag(definition.names, given.given, definition.help);
      break;
    case OptionKind::kValue:
    case OptionKind::kFile:
      option = app_.add_option(definition.names, given.value, definition.help)->type_name(definition.valueName);
      break;
    case OptionKind::kOptionalValue:
      // CLI11's form of a flag's value when none is given: --pad{ }.
      option = app_.add_flag(definition.names + "{" + definition.absentValue + "}", given.value, definition.help)
                   ->type_name(definition.valueName);
      break;
    // Both were set up by the constructor's first loop, so `option` keeps the pointer it already
    // has.
    case OptionKind::kHelp:
    case OptionKind::kVersion:
      break;
  }
}

ParseOutcome CommandLine::Parse(const std::vector<std::string>& args, Options& options) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  // CLI11 takes argv[0] as the program's name, so an empty list still needs one entry.
  if (argv.empty()) argv.push_back("kamiori");
  try {
    app_.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    // CLI11 throws for help and version too, and exit then writes their text to `out` with the
    // success code. For real errors its own wording in `err` is dropped in favour of UsageError.
    const int code = app_.exit(e, out, err);
    if (code == static_cast<int>(CLI::ExitCodes::Success)) return {false, kExitOk, out.str(), ""};
    return {false, kExitUsage, "", UsageError(e.what())};
  }
  std::vector<GivenOption>& all = given_.All();
  for (size_t i = 0; i < all.size(); ++i) {
    // Flags are left out because CLI11 has already stored their on or off value in `given`:
    // --fit=0 has a count of 1 but must stay off.
    if (all[i].definition->kind != OptionKind::kFlag) all[i].given = options_[i] && options_[i]->count() > 0;
  }
  if (const auto fault = given_.Apply(options)) return {false, kExitUsage, "", UsageError(*fault)};
  return {true, kExitOk, "", ""};
}

}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options& options) {
  return CommandLine().Parse(args, options);
}

}  // namespace kamiori::cli
