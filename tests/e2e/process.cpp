/*
 * Starts a child with posix_spawn in a process group of its own, talks to it line by line over two
 * pipes if asked, and ends it when the object is destroyed. Wait and Kill share reaped_: once
 * waitpid has collected the child, its pid may be given to another process, so no further signal
 * goes out. RunCommand joins start, wait and forced end into one blocking call.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

Process::Process(const std::vector<std::string>& argv, const Options& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int in[2] = {-1, -1}, out[2] = {-1, -1};
  if (options.pipes) {
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    // File actions run in the child in the order they are added. The pipes are close-on-exec, but
    // dup2 leaves that flag off the copies, so descriptors 0 and 1 survive the exec.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  } else {
    const std::string log = options.logFile.empty() ? "/dev/null" : options.logFile;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Has to follow the open of 1, because it copies whatever 1 refers to at that moment.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  if (options.extraFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, options.extraFd, options.extraFd);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Its own process group, so that everything it starts can be ended.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  const int rc = posix_spawnp(&pid_, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (options.pipes) {
    // If the parent kept out[1] open, ReadLine would never see end of file after the child's exit.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

Process::~Process() {
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  if (!reaped_) {
    Kill(SIGKILL);
    Wait(std::chrono::seconds(5));
  }
}

std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
  if (reaped_) return 0;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      // A death by signal is reported the way a shell does it: SIGKILL, number 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Process::Kill(int signal) {
  if (!reaped_) kill(-pid_, signal);  // the whole group
}

bool Process::WriteLine(const std::string& line) {
  const std::string data = line + "\n";
  return write(toChild_, data.data(), data.size()) == static_cast<ssize_t>(data.size());
}

std::optional<std::string> Process::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Lines left over from an earlier read are served first, even when no time is left. With
    // "a\nb\nc" buffered, two calls give a and b, and c stays until its newline arrives.
    const size_t newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p = {fromChild_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the deadline decides.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[65536];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffered_.append(chunk, n);
  }
}

int RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  Process p(argv, {});
  auto status = p.Wait(timeout);
  if (!status) {
    p.Kill(SIGKILL);
    p.Wait(std::chrono::seconds(5));
    return -1;
  }
  return *status;
}
