#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/help_formatter.h"
#include "cli/help_text.h"
#include "cli/option_table.h"

namespace kamiori::cli {
namespace {

std::string UsageError(const std::string& reason) { return UsageFailure(reason).what(); }

// What the command line gave one option of the table.
struct Given {
  const OptionDefinition* definition = nullptr;
  CLI::Option* option = nullptr;
  bool on = false;  // a flag's value: --fit=0 turns it off
  std::string value;

  bool IsGiven() const { return definition->kind == OptionKind::kFlag ? on : option->count() > 0; }
};

// "-r/--range or --raw".
std::string NamesInWords(const std::vector<const OptionDefinition*>& definitions) {
  std::string words;
  for (size_t i = 0; i < definitions.size(); ++i) {
    if (i > 0) words += i + 1 == definitions.size() ? " or " : ", ";
    const std::vector<std::string> names = definitions[i]->NameList();
    for (size_t j = 0; j < names.size(); ++j) words += (j > 0 ? "/" : "") + names[j];
  }
  return words;
}

class CommandLine {
 public:
  CommandLine();
  ParseOutcome Parse(const std::vector<std::string>& args, Options& options);

 private:
  void Declare(Given& given);
  Given& Find(const std::string& name);
  // Why an option that is on (given or implied) cannot be used with the others given.
  std::optional<std::string> Refusal(const OptionDefinition& definition, const Given& onBy);
  std::optional<std::string> Store(const Given& given, Options& options);

  CLI::App app_{kHelpDescription, "kamiori"};
  std::vector<Given> given_;  // one for each option of the table, in its order
};

CommandLine::CommandLine() {
  for (const OptionGroup& group : OptionGroups()) {
    for (const OptionDefinition& definition : group.options) {
      Given given;
      given.definition = &definition;
      given_.push_back(given);
    }
  }
  app_.footer(kHelpFooter);
  app_.formatter(std::make_shared<HelpFormatter>());
  // CLI11 answers these before any check, and --help lists them first.
  for (Given& given : given_) {
    const OptionDefinition& definition = *given.definition;
    if (definition.kind == OptionKind::kHelp) given.option = app_.set_help_flag(definition.names, definition.help);
    if (definition.kind == OptionKind::kVersion) {
      given.option = app_.set_version_flag(definition.names, "kamiori " KAMIORI_VERSION, definition.help);
    }
  }
  for (Given& given : given_) Declare(given);
  for (Given& given : given_) {
    for (const std::string& other : given.definition->excludes) given.option->excludes(Find(other).option);
  }
}

void CommandLine::Declare(Given& given) {
  const OptionDefinition& definition = *given.definition;
  switch (definition.kind) {
    case OptionKind::kFlag:
      given.option = app_.add_flag(definition.names, given.on, definition.help);
      break;
    case OptionKind::kValue:
    case OptionKind::kFile:
      given.option = app_.add_option(definition.names, given.value, definition.help)->type_name(definition.valueName);
      break;
    case OptionKind::kOptionalValue:
      // CLI11's form of a flag's value when none is given: --pad{ }.
      given.option = app_.add_flag(definition.names + "{" + definition.absentValue + "}", given.value, definition.help)
                         ->type_name(definition.valueName);
      break;
    case OptionKind::kHelp:
    case OptionKind::kVersion:
      break;
  }
}

Given& CommandLine::Find(const std::string& name) {
  for (Given& given : given_) {
    if (given.definition->HasName(name)) return given;
  }
  throw std::logic_error("no option " + name);
}

std::optional<std::string> CommandLine::Refusal(const OptionDefinition& definition, const Given& onBy) {
  std::vector<const OptionDefinition*> refused;
  bool anyGiven = false;
  for (const std::string& name : definition.refuses) {
    const Given& other = Find(name);
    refused.push_back(other.definition);
    anyGiven = anyGiven || other.IsGiven();
  }
  if (!anyGiven) return std::nullopt;
  return onBy.definition->MessageName() + " " + definition.refusalReason + ": it cannot be used with " +
         NamesInWords(refused);
}

std::optional<std::string> CommandLine::Store(const Given& given, Options& options) {
  const OptionDefinition& definition = *given.definition;
  if (definition.set) definition.set(options);
  if (definition.read) {
    if (const auto fault = definition.read(given.value, options)) return definition.MessageName() + ": " + *fault;
  }
  if (!definition.requiredOption.empty()) {
    const Given& required = Find(definition.requiredOption);
    if (!required.IsGiven() || required.value != definition.requiredValue) {
      return definition.MessageName() + ": only with " + definition.requiredOption + " " + definition.requiredValue;
    }
  }
  return std::nullopt;
}

ParseOutcome CommandLine::Parse(const std::vector<std::string>& args, Options& options) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  if (argv.empty()) argv.push_back("kamiori");
  try {
    app_.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    const int code = app_.exit(e, out, err);
    if (code == static_cast<int>(CLI::ExitCodes::Success)) return {false, kExitOk, out.str(), ""};
    return {false, kExitUsage, "", UsageError(e.what())};
  }

  // Each option that is on, and the option that turned it on: itself, or
  // the one that implies it (named in messages, as dropping the implied
  // option alone would not help).
  std::vector<const Given*> onBy(given_.size(), nullptr);
  for (size_t i = 0; i < given_.size(); ++i) {
    if (given_[i].IsGiven()) onBy[i] = &given_[i];
  }
  for (const Given& given : given_) {
    if (!given.IsGiven()) continue;
    for (const std::string& name : given.definition->implies) onBy[&Find(name) - given_.data()] = &given;
  }

  // Group by group, in the table's order: first what the group's options
  // cannot be used with, then each value; the first fault is reported.
  size_t first = 0;
  for (const OptionGroup& group : OptionGroups()) {
    const size_t end = first + group.options.size();
    for (size_t i = first; i < end; ++i) {
      if (!onBy[i] || given_[i].definition->refuses.empty()) continue;
      if (const auto refusal = Refusal(*given_[i].definition, *onBy[i])) {
        return {false, kExitUsage, "", UsageError(*refusal)};
      }
    }
    for (size_t i = first; i < end; ++i) {
      if (!onBy[i]) continue;
      if (const auto fault = Store(given_[i], options)) return {false, kExitUsage, "", UsageError(*fault)};
    }
    first = end;
  }
  return {true, kExitOk, "", ""};
}

}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options& options) {
  return CommandLine().Parse(args, options);
}

}  // namespace kamiori::cli
