// The OPTIONS section of the manual page (roff), made from the option table:
// each group under its heading, each option's entry as a tagged paragraph.
#pragma once

#include <string>
#include <vector>

#include "lib/option_definition.h"

namespace kamiori::man {

// From ".SH OPTIONS" to the end of the last entry.
std::string OptionsSection(const std::vector<kamiori::OptionGroup>& groups);

// The tag of an option's entry: .BR \-w ", " \-\-width " \fIN\fR"
std::string EntryTag(const kamiori::OptionDefinition& definition);

}  // namespace kamiori::man
