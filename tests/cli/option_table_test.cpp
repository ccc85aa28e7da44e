// The option table holds together: every option it names exists, what the
// parser follows one step (implied options) is one step, and every option
// is documented in --help and, but for the input file, in the manual page.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lib/option_table.h"

namespace kamiori::testing {
namespace {

using kamiori::OptionDefinition;
using kamiori::OptionGroups;
using kamiori::OptionKind;

std::vector<const OptionDefinition*> AllOptions() {
  std::vector<const OptionDefinition*> all;
  for (const kamiori::OptionGroup& group : OptionGroups()) {
    for (const OptionDefinition& definition : group.options) all.push_back(&definition);
  }
  return all;
}

// The options that carry the name; exactly one for a name the table uses.
std::vector<const OptionDefinition*> Named(const std::string& name) {
  std::vector<const OptionDefinition*> named;
  for (const OptionDefinition* definition : AllOptions()) {
    if (definition->HasName(name)) named.push_back(definition);
  }
  return named;
}

TEST(OptionTableTest, NamesAreUnique) {
  std::set<std::string> seen;
  for (const OptionDefinition* definition : AllOptions()) {
    for (const std::string& name : definition->NameList()) {
      EXPECT_FALSE(name.empty()) << definition->names;
      EXPECT_TRUE(seen.insert(name).second) << name;
    }
  }
}

TEST(OptionTableTest, EveryNamedOptionExists) {
  for (const OptionDefinition* definition : AllOptions()) {
    std::vector<std::string> named = definition->excludes;
    named.insert(named.end(), definition->implies.begin(), definition->implies.end());
    named.insert(named.end(), definition->refuses.begin(), definition->refuses.end());
    if (!definition->requiredOption.empty()) named.push_back(definition->requiredOption);
    for (const std::string& name : named) {
      EXPECT_EQ(Named(name).size(), 1u) << definition->names << " names " << name;
    }
    EXPECT_EQ(definition->refuses.empty(), definition->refusalReason.empty()) << definition->names;
    EXPECT_EQ(definition->requiredOption.empty(), definition->requiredValue.empty()) << definition->names;
  }
}

// The parser turns implied options on from the given ones only.
TEST(OptionTableTest, ImpliedOptionsAreFlagsThatImplyNothing) {
  for (const OptionDefinition* definition : AllOptions()) {
    for (const std::string& name : definition->implies) {
      for (const OptionDefinition* implied : Named(name)) {
        EXPECT_EQ(implied->kind, OptionKind::kFlag) << name;
        EXPECT_TRUE(implied->implies.empty()) << name;
      }
    }
  }
}

TEST(OptionTableTest, EveryOptionIsDocumentedAndStored) {
  for (const OptionDefinition* definition : AllOptions()) {
    EXPECT_FALSE(definition->help.empty()) << definition->names;
    EXPECT_EQ(definition->manual.empty(), definition->kind == OptionKind::kFile) << definition->names;
    const bool namedValue = definition->kind == OptionKind::kValue || definition->kind == OptionKind::kOptionalValue;
    EXPECT_EQ(definition->read != nullptr, namedValue || definition->kind == OptionKind::kFile) << definition->names;
    EXPECT_EQ(definition->set != nullptr, definition->kind == OptionKind::kFlag) << definition->names;
    EXPECT_EQ(definition->valueName.empty(), !namedValue) << definition->names;
    EXPECT_EQ(definition->absentValue.empty(), definition->kind != OptionKind::kOptionalValue) << definition->names;
  }
}

}  // namespace
}  // namespace kamiori::testing
