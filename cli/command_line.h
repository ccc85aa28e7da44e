// The command line of kamiori, read into the options.
#pragma once

#include <string>
#include <vector>

#include "lib/options.h"

namespace kamiori::cli {

struct ParseOutcome {
  bool run;          // false: exit with exitCode after printing the texts
  int exitCode;
  std::string out;   // for standard output (help, version)
  std::string err;   // for standard error (usage errors)
};

// Parses the arguments (argv[0] is the program); never exits.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options& options);

}  // namespace kamiori::cli
