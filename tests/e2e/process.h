// Child processes of the end-to-end tests: started with posix_spawn, their
// output sent to a log file or to pipes, and always reaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class Process {
 public:
  struct Options {
    std::string logFile;      // stdout and stderr go here (default /dev/null)
    bool pipes = false;       // talk through stdin/stdout pipes instead
    int extraFd = -1;         // passed on to the child under the same number
  };
  Process(const std::vector<std::string>& argv, const Options& options);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();  // kills and reaps a child that still runs

  pid_t pid() const { return pid_; }
  // Waits for the exit; gives the exit status, or nothing on timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  void Kill(int signal);

  // Pipe mode: write a line; read one line, or nothing on timeout/EOF.
  bool WriteLine(const std::string& line);
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffered_;
};

// Runs a command to its end; gives its exit status (-1 on timeout, after
// killing it).
int RunCommand(const std::vector<std::string>& argv,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));
