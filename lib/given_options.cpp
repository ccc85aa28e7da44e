/*
 * Turns what was given of each option into Options, or into the message of the first fault. The
 * constructor makes an entry for each definition in OptionGroups(), in the table's order; the
 * caller marks entries as given, and Apply checks exclusions, follows implications, then refuses
 * and stores group by group. Apply takes an entry's index as its place in the table, so given_
 * must keep the size and order it began with. After a fault, the options keep what was stored
 * before it.
 */
#include "lib/given_options.h"

#include <algorithm>

#include "lib/option_table.h"

namespace kamiori {
namespace {

// "-r/--range or --raw".
std::string NamesInWords(const std::vector<const OptionDefinition*>& definitions) {
  std::string words;
  for (size_t i = 0; i < definitions.size(); ++i) {
    // Only the last definition is joined with "or": three named --a, --b and --c give "--a, --b or
    // --c".
    if (i > 0) words += i + 1 == definitions.size() ? " or " : ", ";
    const std::vector<std::string> names = definitions[i]->NameList();
    for (size_t j = 0; j < names.size(); ++j) words += (j > 0 ? "/" : "") + names[j];
  }
  return words;
}

// Looks one way only, so Apply asks twice with the two swapped. A name in excludes may be either
// form: "--encoding" matches the definition "-e,--encoding".
bool Excludes(const OptionDefinition& one, const OptionDefinition& other) {
  const auto names = other.NameList();
  return std::any_of(one.excludes.begin(), one.excludes.end(), [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  });
}

}  // namespace

GivenOptions::GivenOptions() {
  for (const OptionGroup& group : OptionGroups()) {
    for (const OptionDefinition& definition : group.options) given_.push_back({&definition, false, ""});
  }
}

GivenOption* GivenOptions::Find(std::string_view name) {
  for (GivenOption& given : given_) {
    if (given.definition->HasName(std::string(name))) return &given;
  }
  return nullptr;
}

const GivenOption* GivenOptions::Find(std::string_view name) const {
  return const_cast<GivenOptions*>(this)->Find(name);
}

std::optional<std::string> GivenOptions::Refusal(const OptionDefinition& definition, const GivenOption& onBy) const {
  std::vector<const OptionDefinition*> refused;
  bool anyGiven = false;
  for (const std::string& name : definition.refuses) {
    // Find gives nullptr for an unknown name, so each name in refuses must stand in the table.
    const GivenOption& other = *Find(name);
    refused.push_back(other.definition);
    anyGiven = anyGiven || other.given;
  }
  if (!anyGiven) return std::nullopt;
  return onBy.definition->MessageName() + " " + definition.refusalReason + ": it cannot be used with " +
         NamesInWords(refused);
}

std::optional<std::string> GivenOptions::Store(const GivenOption& given, Options& options) const {
  const OptionDefinition& definition = *given.definition;
  if (definition.set) definition.set(options);
  if (definition.read) {
    if (const auto fault = definition.read(given.value, options)) return definition.MessageName() + ": " + *fault;
  }
  if (!definition.requiredOption.empty()) {
    const GivenOption& required = *Find(definition.requiredOption);
    // The text given is compared, and an option left at its default counts as not given:
    // --ambiguous wide alone gives "--ambiguous: only with --measure columns".
    if (!required.given || required.value != definition.requiredValue) {
      return definition.MessageName() + ": only with " + definition.requiredOption + " " + definition.requiredValue;
    }
  }
  return std::nullopt;
}

std::optional<std::string> GivenOptions::Apply(Options& options) const {
  // Options that exclude each other, the first in the table's order named
  // first.
  for (size_t i = 0; i < given_.size(); ++i) {
    for (size_t j = i + 1; given_[i].given && j < given_.size(); ++j) {
      const OptionDefinition& one = *given_[i].definition;
      const OptionDefinition& other = *given_[j].definition;
      if (given_[j].given && (Excludes(one, other) || Excludes(other, one))) {
        return one.MessageName() + " excludes " + other.MessageName();
      }
    }
  }

  // Each option that is on, and the option that turned it on: itself, or
  // the one that implies it (named in messages, as dropping the implied
  // option alone would not help).
  std::vector<const GivenOption*> onBy(given_.size(), nullptr);
  for (size_t i = 0; i < given_.size(); ++i) {
    if (given_[i].given) onBy[i] = &given_[i];
  }
  for (const GivenOption& given : given_) {
    if (!given.given) continue;
    // Overwrites the entry's own mark, so --indent with --reflow is reported as --reflow.
    // Implications go one level deep: the flags that an implied flag itself implies are not turned
    // on here.
    for (const std::string& name : given.definition->implies) onBy[Find(name) - given_.data()] = &given;
  }

  // Group by group, in the table's order: first what the group's options
  // cannot be used with, then each value; the first fault is reported.
  size_t first = 0;
  for (const OptionGroup& group : OptionGroups()) {
    const size_t end = first + group.options.size();
    for (size_t i = first; i < end; ++i) {
      if (!onBy[i] || given_[i].definition->refuses.empty()) continue;
      // For --reflow with --raw, the entry is --indent's and onBy is --reflow's: "--reflow works
      // on whole lines of the text: it cannot be used with -r/--range or --raw".
      if (auto refusal = Refusal(*given_[i].definition, *onBy[i])) return refusal;
    }
    for (size_t i = first; i < end; ++i) {
      if (!onBy[i]) continue;
      if (auto fault = Store(given_[i], options)) return fault;
    }
    first = end;
  }
  return std::nullopt;
}

std::optional<std::string> CheckValue(const OptionDefinition& definition, const std::string& value) {
  // The reader needs somewhere to store, and the caller's options must not change. A definition
  // without a reader accepts any value.
  Options scratch;
  if (definition.read) {
    if (const auto fault = definition.read(value, scratch)) return definition.MessageName() + ": " + *fault;
  }
  return std::nullopt;
}

}  // namespace kamiori
