// One option of kamiori, defined once: its names, its value, its texts for
// --help and the manual page, and how it is checked and stored. The parser,
// --help and the manual page's OPTIONS section are all made from these.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/options.h"

namespace kamiori {

enum class OptionKind {
  kFlag,           // --fit
  kValue,          // --width N
  kOptionalValue,  // --pad[=C]: the value after '=', a stand-in without one
  kFile,           // the input, by position
  kHelp,           // answered before any check
  kVersion,        // answered before any check
};

// Stores a given value; gives why the value is refused, if it is.
using ReadValue = std::optional<std::string> (*)(const std::string& value, Options& options);
// Stores a flag that is on (given, or implied by another option).
using SetFlag = void (*)(Options& options);

struct OptionDefinition {
  OptionKind kind = OptionKind::kFlag;
  std::string names;        // as CLI11 reads them: "-w,--width"
  std::string valueName;    // "N", "START:END", "window|jis"; empty for none
  std::string absentValue;  // kOptionalValue: the value when none is given
  std::string help;         // --help's text, its lines broken by hand
  std::string manual;       // the manual page's text (roff); empty: no entry
  // Options it cannot be given with; CLI11 refuses them with its own message.
  std::vector<std::string> excludes;
  // Flags that are on whenever this one is given.
  std::vector<std::string> implies;
  // Options it cannot be used with while it is on (given or implied), and
  // why: "works on whole lines of the text".
  std::vector<std::string> refuses;
  std::string refusalReason;
  // An option that must be given with this value for this one to be given.
  std::string requiredOption;
  std::string requiredValue;
  // Why a program cannot give it through the library; empty: it can.
  std::string commandLineOnly;
  ReadValue read = nullptr;
  SetFlag set = nullptr;

  OptionDefinition& Help(std::string text) { help = std::move(text); return *this; }
  OptionDefinition& Manual(std::string roff) { manual = std::move(roff); return *this; }
  OptionDefinition& Excludes(std::vector<std::string> others) { excludes = std::move(others); return *this; }
  OptionDefinition& Implies(std::vector<std::string> flags) { implies = std::move(flags); return *this; }
  OptionDefinition& Refuses(std::vector<std::string> others, std::string reason) {
    refuses = std::move(others);
    refusalReason = std::move(reason);
    return *this;
  }
  OptionDefinition& Requires(std::string option, std::string value) {
    requiredOption = std::move(option);
    requiredValue = std::move(value);
    return *this;
  }
  OptionDefinition& CommandLineOnly(std::string reason) { commandLineOnly = std::move(reason); return *this; }
  OptionDefinition& Reads(ReadValue reader) { read = reader; return *this; }
  OptionDefinition& Sets(SetFlag setter) { set = setter; return *this; }

  // "-w", "--width".
  std::vector<std::string> NameList() const;
  // The name messages use: the long one where there is one.
  std::string MessageName() const;
  bool HasName(const std::string& name) const;
};

OptionDefinition Flag(std::string names);
OptionDefinition Value(std::string names, std::string valueName);
OptionDefinition OptionalValue(std::string names, std::string valueName, std::string absentValue);
OptionDefinition File(std::string name);
OptionDefinition HelpFlag(std::string names);
OptionDefinition VersionFlag(std::string names);

// Options that the manual page lists under one heading.
struct OptionGroup {
  std::string heading;  // empty for the first, which has none
  std::string manualIntro;  // roff before the group's entries; may be empty
  std::vector<OptionDefinition> options;
};

}  // namespace kamiori
