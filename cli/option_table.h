// Every option of kamiori, in the order --help and the manual page list
// them (--help shows CLI11's help and version flags first).
#pragma once

#include <vector>

#include "cli/option_definition.h"

namespace kamiori::cli {

const std::vector<OptionGroup>& OptionGroups();

}  // namespace kamiori::cli
