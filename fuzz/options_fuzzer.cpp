// The option parser: any arguments are either refused with exit code 2 and
// a message, answered (help, version), or give options within their bounds.
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/report.h"
#include "kamiori/reshaper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Arguments are separated by zero bytes.
  std::vector<std::string> args{"kamiori"};
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (!arg.empty()) args.push_back(arg);

  kamiori::Options options;
  const kamiori::cli::ParseOutcome outcome = kamiori::cli::ParseCommandLine(args, options);
  if (outcome.run) {
    if (!kamiori::IsValidWidth(options.width)) std::abort();
    if (options.range && (options.range->start < 0 || options.range->start > options.range->end)) std::abort();
    if (!outcome.err.empty() || !outcome.out.empty()) std::abort();
  } else if (outcome.exitCode == kamiori::cli::kExitUsage) {
    if (outcome.err.rfind("kamiori: ", 0) != 0 || !outcome.out.empty()) std::abort();
  } else if (outcome.exitCode != kamiori::cli::kExitOk || outcome.out.empty()) {
    std::abort();
  }
  return 0;
}
