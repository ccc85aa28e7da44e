// kamiori: re-breaks Japanese text into lines of a fixed width in code page
// 932 bytes. See --help.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  kamiori::cli::Options options;
  const kamiori::cli::ParseOutcome parsed = kamiori::cli::ParseCommandLine(args, options);
  if (!parsed.run) {
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    return parsed.exitCode;
  }
  return kamiori::cli::Run(options);
}
