// How each value of the command line is read into the options. Each reader
// gives why a value is refused, if it is; the parser puts the option's name
// before it.
#pragma once

#include <optional>
#include <string>

#include "lib/options.h"

namespace kamiori {

std::optional<std::string> ReadWidth(const std::string& value, Options& options);
std::optional<std::string> ReadRange(const std::string& value, Options& options);
std::optional<std::string> ReadEncoding(const std::string& value, Options& options);
std::optional<std::string> ReadKinsoku(const std::string& value, Options& options);
std::optional<std::string> ReadPad(const std::string& value, Options& options);
std::optional<std::string> ReadMeasure(const std::string& value, Options& options);
std::optional<std::string> ReadAmbiguous(const std::string& value, Options& options);
std::optional<std::string> ReadOutput(const std::string& value, Options& options);
std::optional<std::string> ReadInput(const std::string& value, Options& options);

}  // namespace kamiori
