/*
 * Builds the whole message once, at construction; the byte number survives only as text inside
 * what(), not as a field.
 */
#include "cli/input_error.h"

namespace kamiori::cli {

InputError::InputError(const std::string& inputName, const std::string& reason)
    : std::runtime_error(inputName + ": " + reason) {}

InputError::InputError(const std::string& inputName, unsigned long long byte, const std::string& reason)
    : std::runtime_error(inputName + ": byte " + std::to_string(byte) + ": " + reason) {}

}  // namespace kamiori::cli
