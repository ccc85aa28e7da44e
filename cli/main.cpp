// kamiori: re-breaks Japanese text into lines of a fixed width in code page
// 932 bytes. See --help.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/message.h"
#include "cli/command_line.h"
#include "cli/run.h"
#ifdef _WIN32
#include "cli/wide_text.h"
#endif

namespace {

int Main(const std::vector<std::string>& args) {
  kamiori::Options options;
  const kamiori::cli::ParseOutcome parsed = kamiori::cli::ParseCommandLine(args, options);
  if (!parsed.run) {
    kamiori::cli::PrintText(stdout, parsed.out);
    kamiori::cli::PrintText(stderr, parsed.err);
    return parsed.exitCode;
  }
  return kamiori::cli::Run(options);
}

}  // namespace

#ifdef _WIN32
// The wide command line: the ANSI one turns every character outside the
// code page into '?', and no file of that name can be found.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(kamiori::cli::Utf8FromWide(argv[i]));
  return Main(args);
}
#else
int main(int argc, char** argv) { return Main(std::vector<std::string>(argv, argv + argc)); }
#endif
