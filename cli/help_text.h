// The text of `kamiori --help` around the options: what the program does,
// and the examples and notes after the options.
#pragma once

namespace kamiori::cli {

extern const char* const kHelpDescription;
extern const char* const kHelpFooter;

}  // namespace kamiori::cli
