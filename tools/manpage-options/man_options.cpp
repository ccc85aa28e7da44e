#include "tools/manpage-options/man_options.h"

#include <cctype>

namespace kamiori::man {
namespace {

// A hyphen in roff is a typographic one; options need the minus sign.
std::string Minus(const std::string& text) {
  std::string roff;
  for (const char c : text) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// N, START, OUTFILE: a name the user replaces, not a word typed as it is.
bool IsPlaceholder(const std::string& word) {
  bool letter = false;
  for (const char c : word) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    letter = letter || std::isupper(static_cast<unsigned char>(c));
  }
  return letter;
}

// A value's name in the manual page's fonts: placeholders in italics, what
// is typed as it is (words, the colon of START:END) in bold, the bar
// between choices in roman.
std::string ValueInFonts(const std::string& value) {
  std::string roff;
  char font = 'R';
  auto use = [&](char wanted) {
    if (wanted == font) return;
    roff += "\\f";
    roff += wanted;
    font = wanted;
  };
  for (size_t i = 0; i < value.size();) {
    size_t end = i;
    while (end < value.size() && IsWordChar(value[end])) ++end;
    if (end > i) {
      const std::string word = value.substr(i, end - i);
      use(IsPlaceholder(word) ? 'I' : 'B');
      roff += Minus(word);
      i = end;
    } else {
      use(value[i] == '|' ? 'R' : 'B');
      roff += value[i++];
    }
  }
  use('R');
  return roff;
}

}  // namespace

std::string EntryTag(const kamiori::OptionDefinition& definition) {
  const std::vector<std::string> names = definition.NameList();
  if (names.size() == 1 && definition.valueName.empty()) return ".B " + Minus(names[0]);
  // .BR: the names in bold, what comes between them in roman.
  std::string tag = ".BR";
  for (size_t i = 0; i < names.size(); ++i) tag += (i > 0 ? " \", \" " : " ") + Minus(names[i]);
  if (definition.kind == kamiori::OptionKind::kOptionalValue) {
    tag += " [ = " + ValueInFonts(definition.valueName) + "]";
  } else if (!definition.valueName.empty()) {
    tag += " \" " + ValueInFonts(definition.valueName) + "\"";
  }
  return tag;
}

std::string OptionsSection(const std::vector<kamiori::OptionGroup>& groups) {
  std::string roff = ".SH OPTIONS\n";
  for (const kamiori::OptionGroup& group : groups) {
    if (!group.heading.empty()) roff += ".SS \"" + group.heading + "\"\n";
    if (!group.manualIntro.empty()) roff += group.manualIntro + "\n";
    for (const kamiori::OptionDefinition& definition : group.options) {
      if (definition.manual.empty()) continue;
      roff += ".TP\n" + EntryTag(definition) + "\n" + definition.manual + "\n";
    }
  }
  return roff;
}

}  // namespace kamiori::man
