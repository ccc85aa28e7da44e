/*
 * Builds failures whose text is complete, prefix and final newline included, so Report prints it
 * unchanged and returns the status. The factories only return a Failure; throwing it is the
 * caller's part.
 */
#include "cli/report.h"

#include <cstdio>

#include "cli/message.h"

namespace kamiori::cli {

Failure::Failure(int exitStatus, const std::string& message)
    : std::runtime_error(message), exitStatus_(exitStatus) {}

Failure InputFailure(const std::string& inputName, const std::string& reason) {
  return Failure(kExitBadInput, "kamiori: " + inputName + ": " + reason + "\n");
}

// Byte 12 of a.txt with reason R gives "kamiori: a.txt: byte 12: R".
Failure InputFailure(const std::string& inputName, unsigned long long byte, const std::string& reason) {
  return InputFailure(inputName, "byte " + std::to_string(byte) + ": " + reason);
}

Failure OutputFailure(const std::string& outputName, const std::string& reason) {
  return Failure(kExitBadInput, "kamiori: " + outputName + ": " + reason + "\n");
}

Failure UsageFailure(const std::string& reason) {
  return Failure(kExitUsage, "kamiori: " + reason + "\nRun with --help for more information.\n");
}

int Report(const Failure& failure) {
  PrintText(stderr, failure.what());
  return failure.ExitStatus();
}

}  // namespace kamiori::cli
