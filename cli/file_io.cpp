#include "cli/file_io.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "cli/wide_text.h"
#else
#include <unistd.h>
#endif

namespace kamiori::cli {
namespace {

// Paths are UTF-8 inside; Windows opens, creates and renames through the
// wide functions, which take every name, not only those of the ANSI code page.
#ifdef _WIN32
using NativeChar = wchar_t;
std::wstring Native(const std::string& path) { return WideFromUtf8(path); }
#else
using NativeChar = char;
const std::string& Native(const std::string& path) { return path; }
#endif

// Read by the signal handler; a fixed buffer, since only async-signal-safe
// work may happen there.
NativeChar g_removeOnSignal[4096];

extern "C" void RemoveAndReraise(int signal) {
  if (g_removeOnSignal[0]) {
#ifdef _WIN32
    _wunlink(g_removeOnSignal);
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
#ifdef _WIN32
  const int fd = _wopen(Native(path).c_str(), O_RDONLY | O_BINARY);
#else
  const int fd = open(path.c_str(), O_RDONLY);
#endif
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
  const auto pattern = Native(target + ".kamiori-XXXXXX");
  std::vector<NativeChar> name(pattern.begin(), pattern.end());
  name.push_back(0);
#ifdef _WIN32
  if (_wmktemp_s(name.data(), name.size()) != 0) return -1;
  const int fd = _wopen(name.data(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return -1;
  tempPath = Utf8FromWide(name.data());
#else
  const int fd = mkstemp(name.data());
  if (fd < 0) return -1;
  tempPath = name.data();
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
  if (MoveFileExW(Native(tempPath).c_str(), Native(target).c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  // The message is made from errno.
  const DWORD error = GetLastError();
  errno = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES
          : error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ? ENOENT
                                                                          : EIO;
  return false;
#else
  return std::rename(tempPath.c_str(), target.c_str()) == 0;
#endif
}

void RemoveFile(const std::string& path) {
#ifdef _WIN32
  _wremove(Native(path).c_str());
#else
  std::remove(path.c_str());
#endif
}

void RemoveOnSignal(const std::string& path) {
  static bool installed = false;
  const auto native = Native(path);
  if (native.size() >= std::size(g_removeOnSignal)) return;
  std::memcpy(g_removeOnSignal, native.c_str(), (native.size() + 1) * sizeof(NativeChar));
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
