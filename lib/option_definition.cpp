/*
 * Builds option definitions and takes their names apart. The factories at the end set the kind and
 * names, and the chained setters of the struct add the rest. The names stay one comma-separated
 * string, split again at each call of NameList, on which MessageName and HasName rest.
 */
#include "lib/option_definition.h"

#include <algorithm>

namespace kamiori {

std::vector<std::string> OptionDefinition::NameList() const {
  std::vector<std::string> list;
  size_t start = 0;
  while (start <= names.size()) {
    // Without a further comma, find gives npos, cut here to the string's end. "-w,--width" has its
    // comma at 2, then ends at 10, and start becomes 11, which stops the loop. Empty names still
    // give one empty entry, so MessageName's back() has an element.
    const size_t comma = std::min(names.find(',', start), names.size());
    list.push_back(names.substr(start, comma - start));
    start = comma + 1;
  }
  return list;
}

std::string OptionDefinition::MessageName() const { return NameList().back(); }

bool OptionDefinition::HasName(const std::string& name) const {
  const std::vector<std::string> list = NameList();
  return std::find(list.begin(), list.end(), name) != list.end();
}

namespace {

OptionDefinition Of(OptionKind kind, std::string names, std::string valueName = "") {
  OptionDefinition definition;
  definition.kind = kind;
  definition.names = std::move(names);
  definition.valueName = std::move(valueName);
  return definition;
}

}  // namespace

OptionDefinition Flag(std::string names) { return Of(OptionKind::kFlag, std::move(names)); }

OptionDefinition Value(std::string names, std::string valueName) {
  return Of(OptionKind::kValue, std::move(names), std::move(valueName));
}

OptionDefinition OptionalValue(std::string names, std::string valueName, std::string absentValue) {
  OptionDefinition definition = Of(OptionKind::kOptionalValue, std::move(names), std::move(valueName));
  definition.absentValue = std::move(absentValue);
  return definition;
}

OptionDefinition File(std::string name) { return Of(OptionKind::kFile, std::move(name)); }
OptionDefinition HelpFlag(std::string names) { return Of(OptionKind::kHelp, std::move(names)); }
OptionDefinition VersionFlag(std::string names) { return Of(OptionKind::kVersion, std::move(names)); }

}  // namespace kamiori
