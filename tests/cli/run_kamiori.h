// Runs the real kamiori executable with arguments and standard input, and
// gives what it wrote and how it ended.
#pragma once

#include <spawn.h>

#include <ostream>
#include <string>
#include <vector>

namespace kamiori::testing {

struct RunResult {
  int exitCode;  // -1 when killed by a signal
  std::string out;
  std::string err;
};

using Args = std::vector<std::string>;

RunResult RunKamiori(const Args& args, const std::string& input = "");

// Starts kamiori with args and the file actions (null for none) and gives
// its process id, for a test that talks to it while it runs.
pid_t SpawnKamiori(const Args& args, const posix_spawn_file_actions_t* actions);

// A table row of what kamiori writes for an input under some arguments.
struct OutputCase {
  const char* name;
  Args args;
  std::string input;
  std::string output;
};

inline std::ostream& operator<<(std::ostream& os, const OutputCase& c) { return os << c.name; }

// A fresh directory for the files of one test, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Names of the entries of a directory, sorted.
std::vector<std::string> ListDir(const std::string& path);

// UTF-16LE bytes of units, and back.
std::string ToBytes(const std::u16string& units);
std::u16string FromBytes(const std::string& bytes);

}  // namespace kamiori::testing
