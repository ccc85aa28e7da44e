// Every message that kamiori gives the user who ran it is made here, in one
// shape: "kamiori: NAME: reason", with "byte N: " after the name when a byte
// of the input is at fault, and a pointer to --help after a usage error. A
// failure carries the exit status it ends the run with, is thrown where it
// is found and is reported once, by Report.
#pragma once

#include <stdexcept>
#include <string>

namespace kamiori::cli {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;  // also a result that cannot be written
constexpr int kExitUsage = 2;

class Failure : public std::runtime_error {
 public:
  // `message` is the whole text as the user reads it.
  Failure(int exitStatus, const std::string& message);
  int ExitStatus() const { return exitStatus_; }

 private:
  int exitStatus_;
};

// Input that cannot be read, or is not text of its encoding.
Failure InputFailure(const std::string& inputName, const std::string& reason);
Failure InputFailure(const std::string& inputName, unsigned long long byte, const std::string& reason);
// A result that cannot be written or put in place.
Failure OutputFailure(const std::string& outputName, const std::string& reason);
// Arguments that make no run.
Failure UsageFailure(const std::string& reason);

// Prints the failure's message on standard error; gives its exit status.
int Report(const Failure& failure);

}  // namespace kamiori::cli
