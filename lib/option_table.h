// Every option of kamiori, in the order --help and the manual page list
// them (--help shows CLI11's help and version flags first).
#pragma once

#include <vector>

#include "lib/option_definition.h"

namespace kamiori {

const std::vector<OptionGroup>& OptionGroups();

}  // namespace kamiori
