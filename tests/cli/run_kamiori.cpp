/*
 * Starts the executable as a child process with its three standard streams tied to files in a
 * fresh directory, waits for it, then reads the results back. Files rather than pipes mean large
 * input and output cannot block parent and child on each other.
 */
#include "run_kamiori.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <stdexcept>

namespace kamiori::testing {

TempDir::TempDir() {
  std::string pattern = ::testing::TempDir() + "kamiori-cli-XXXXXX";
  // mkdtemp writes the chosen name over the X characters in place, so pattern holds the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // rmdir removes only an empty directory, so the files go first.
  for (const std::string& name : ListDir(path_)) unlink(File(name).c_str());
  rmdir(path_.c_str());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened reads as an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written before a
  // child opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> ListDir(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(path.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

pid_t SpawnKamiori(const Args& args, const posix_spawn_file_actions_t* actions) {
  // A cross build's kamiori runs under the emulator that runs its tests.
  std::vector<std::string> all;
  if (!std::string(KAMIORI_EMULATOR).empty()) all.push_back(KAMIORI_EMULATOR);
  all.push_back(KAMIORI_EXECUTABLE);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into all, which must not grow or change from here on.
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + all[0]);
  }
  return pid;
}

RunResult RunKamiori(const Args& args, const std::string& input) {
  TempDir io;
  const std::string in = io.File("stdin"), out = io.File("stdout"), err = io.File("stderr");
  WriteFile(in, input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = SpawnKamiori(args, &actions);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The output files are complete only once the child has ended.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

std::string ToBytes(const std::u16string& units) {
  std::string bytes;
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

std::u16string FromBytes(const std::string& bytes) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The casts stop sign extension: 82 30 must give 0x3082, not 0xFF82. An odd last byte is
    // dropped by the loop's bound.
    units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  return units;
}

}  // namespace kamiori::testing
