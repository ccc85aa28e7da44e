// One run of kamiori: input to result, in one pass over the input with
// memory that does not grow with it.
#pragma once

#include "lib/options.h"

namespace kamiori::cli {

// Gives the exit code; messages go to standard error.
int Run(const Options& options);

}  // namespace kamiori::cli
