#include "cli/file_io.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kamiori::cli {
namespace {

#ifdef _WIN32
constexpr int kBinary = O_BINARY;
#else
constexpr int kBinary = 0;
#endif

// Read by the signal handler; a fixed buffer, since only async-signal-safe
// work may happen there.
char g_removeOnSignal[4096];

extern "C" void RemoveAndReraise(int signal) {
  if (g_removeOnSignal[0]) {
#ifdef _WIN32
    _unlink(g_removeOnSignal);
#else
    unlink(g_removeOnSignal);
#endif
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

namespace {

// A pipe of a megabyte lets the tool hand over a whole block's result, or
// the next block be written to it, while the other side is still busy with
// the previous one; the default of 64 KiB makes each side wait for the
// other. Where the system refuses, the pipe stays as it is.
void WidenPipe(int fd) {
#if defined(F_SETPIPE_SZ)
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#else
  (void)fd;
#endif
}

}  // namespace

int StdinDescriptor() {
#ifdef _WIN32
  _setmode(0, O_BINARY);
#endif
  WidenPipe(0);
  return 0;
}

int StdoutDescriptor() {
#ifdef _WIN32
  _setmode(1, O_BINARY);
#endif
  WidenPipe(1);
  return 1;
}

int OpenForReading(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | kBinary);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

long ReadSome(int fd, uint8_t* buffer, size_t n) {
  for (;;) {
#ifdef _WIN32
    const long got = _read(fd, buffer, static_cast<unsigned>(n));
#else
    const long got = static_cast<long>(read(fd, buffer, n));
#endif
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool WriteAll(int fd, const uint8_t* bytes, size_t n) {
  while (n > 0) {
#ifdef _WIN32
    const long put = _write(fd, bytes, static_cast<unsigned>(n > (1u << 30) ? (1u << 30) : n));
#else
    const long put = static_cast<long>(write(fd, bytes, n));
#endif
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

bool CloseFile(int fd) { return close(fd) == 0; }

int CreateReplacement(const std::string& target, std::string& tempPath) {
  std::string pattern = target + ".kamiori-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
#ifdef _WIN32
  if (_mktemp_s(name.data(), name.size()) != 0) return -1;
  const int fd = open(name.data(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, _S_IREAD | _S_IWRITE);
#else
  const int fd = mkstemp(name.data());
#endif
  if (fd < 0) return -1;
  tempPath = name.data();
#ifndef _WIN32
  // mkstemp gives 0600; the result gets the mode the target has, or the
  // mode a new file would get.
  struct stat info;
  mode_t mode;
  if (stat(target.c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
#endif
  return fd;
}

bool MoveIntoPlace(const std::string& tempPath, const std::string& target) {
#ifdef _WIN32
  return MoveFileExA(tempPath.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  return std::rename(tempPath.c_str(), target.c_str()) == 0;
#endif
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

void RemoveOnSignal(const std::string& path) {
  static bool installed = false;
  if (path.size() >= sizeof g_removeOnSignal) return;
  std::memcpy(g_removeOnSignal, path.c_str(), path.size() + 1);
  if (!installed) {
    installed = true;
#ifdef _WIN32
    const int signals[] = {SIGINT, SIGTERM};
#else
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
#endif
    for (int s : signals) std::signal(s, RemoveAndReraise);
  }
}

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace kamiori::cli
