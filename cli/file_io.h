// The few file operations of the command line, over plain descriptors, the
// same on POSIX and Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kamiori::cli {

// Standard input and output in binary mode.
int StdinDescriptor();
int StdoutDescriptor();

// -1 and errno set on failure.
int OpenForReading(const std::string& path);
// Reads up to n bytes; 0 at the end, -1 and errno set on failure.
long ReadSome(int fd, uint8_t* buffer, size_t n);
// Writes all n bytes; false and errno set on failure.
bool WriteAll(int fd, const uint8_t* bytes, size_t n);
bool CloseFile(int fd);

// Creates a new file beside `target` for writing its replacement, with the
// permissions that `target` has (or would get). Sets `tempPath`; -1 and errno
// set on failure.
int CreateReplacement(const std::string& target, std::string& tempPath);
// Moves `tempPath` over `target` in one step.
bool MoveIntoPlace(const std::string& tempPath, const std::string& target);
void RemoveFile(const std::string& path);

// While set, an interrupting signal removes this file before the process
// ends. Empty: nothing to remove.
void RemoveOnSignal(const std::string& path);

std::string ErrorText(int error);

}  // namespace kamiori::cli
