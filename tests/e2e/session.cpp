/*
 * Builds a complete test environment and carries requests to the driver inside it. WineSetup
 * prepares the prefix once per process and puts its settings into the environment, which each
 * child started later inherits. A Session then starts Xvfb, the program and the driver in that
 * order, as each needs the one before, and its destructor takes them down with the display last.
 * Requests are tab-separated lines on the driver's stdin; answers come back on its stdout and are
 * matched to requests by order alone.
 */
#include "session.h"
#include "wire.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// Applies to each answer line, not to a whole answer: AskLines starts it anew for every line.
constexpr auto kAnswerTimeout = std::chrono::seconds(60);
// Given to both explorer and the driver, so that the two meet on the same desktop.
const char kDesktop[] = "KamioriE2E";

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ArtifactDir() {
  const std::string dir = std::string(KAMIORI_BUILD_DIR) + "/e2e-artifacts";
  RunCommand({"mkdir", "-p", dir});
  return dir;
}

}  // namespace

const WineSetup& WineSetup::Get() {
  // The static runs this once. If it throws, the next call to Get tries again.
  static const WineSetup setup = [] {
    // One copy of the rule for picking the loader and build: wine-env.sh.
    const std::string out = ArtifactDir() + "/wine-setup.txt";
    // The values come back through a file because RunCommand sends the output to /dev/null. The
    // paths stand between single quotes, so they must not contain one.
    const std::string script =
        "export KAMIORI_BUILD_DIR='" KAMIORI_BUILD_DIR "'; "
        "source '" KAMIORI_SOURCE_DIR "/tools/wine-env.sh' && kamiori_wine_prefix && "
        "printf '%s\\n' \"$KAMIORI_ARCH\" \"$KAMIORI_WINE\" \"$KAMIORI_WINESERVER\" "
        "\"$KAMIORI_WINDOWS_BUILD\" \"$WINEPREFIX\" > '" + out + "'";
    if (RunCommand({"bash", "-c", script}, std::chrono::minutes(3)) != 0)
      throw std::runtime_error("cannot prepare the Wine prefix");
    std::istringstream lines(ReadFile(out));
    WineSetup s;
    // The order of these reads must match the order of the printf arguments in the script.
    std::getline(lines, s.arch);
    std::getline(lines, s.loader);
    std::getline(lines, s.server);
    std::getline(lines, s.windowsBuild);
    std::getline(lines, s.prefix);
    setenv("WINEPREFIX", s.prefix.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    // Turns off Wine's .NET and HTML libraries, which also keeps it from offering to install Mono
    // and Gecko.
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    std::printf("e2e: testing the %s build (%s/Kamiori.exe) under %s\n",
                s.arch.c_str(), s.windowsBuild.c_str(), s.loader.c_str());
    if (s.arch != "i686")
      std::printf("e2e: this kernel cannot run 32-bit x86 code, so the 64-bit build "
                  "of the same sources stands in for the shipped 32-bit one\n");
    return s;
  }();
  return setup;
}

Session::Session(const std::vector<std::string>& programArgs) {
  const WineSetup& wine = WineSetup::Get();
  // Leftovers of a run that was killed would hold the desktop on a display
  // that is gone: end them first.
  RunCommand({wine.server, "-k"}, std::chrono::seconds(20));
  RunCommand({wine.server, "-w"}, std::chrono::seconds(20));
  // A display of its own: Xvfb picks a free number and writes it to a pipe.
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  Process::Options xo;
  xo.extraFd = fds[1];
  xvfb_ = std::make_unique<Process>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                               "1024x768x24", "-nolisten", "tcp"},
      xo);
  // With the parent's copy closed, the read below meets end of file if Xvfb dies early, instead of
  // blocking for good. "99" and a newline make the display ":99".
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;
  // Changes the whole process, so xdotool and Wine follow it too; two sessions cannot live side by
  // side.
  setenv("DISPLAY", display_.c_str(), 1);

  // The program first: it starts Wine's services, which keep its output.
  Process::Options po;
  po.logFile = ArtifactDir() + "/wine.log";
  std::vector<std::string> argv = {wine.loader, "explorer",
                                   std::string("/desktop=") + kDesktop + ",1024x768",
                                   wine.windowsBuild + "/Kamiori.exe"};
  argv.insert(argv.end(), programArgs.begin(), programArgs.end());
  // The driver comes once the desktop stands, so that Wine's services,
  // started by the program, never hold the driver's pipes. Now and then
  // Wine does not bring the desktop up at all (seen once in some hundred
  // starts); then everything of the prefix is ended and started once more.
  for (int attempt = 1;; ++attempt) {
    program_ = std::make_unique<Process>(argv, po);
    // xdotool search exits with a non-zero status as long as no window matches.
    if (WaitUntil([] { return RunCommand({"xdotool", "search", "--name", "Wine desktop"}) == 0; },
                  std::chrono::seconds(30)))
      break;
    RunCommand({wine.server, "-k"}, std::chrono::seconds(20));
    RunCommand({wine.server, "-w"}, std::chrono::seconds(20));
    program_.reset();
    // If the constructor throws, ~Session does not run, but the members already set are destroyed,
    // and ~Process kills their children.
    if (attempt == 2) throw std::runtime_error("the Wine desktop did not appear");
    std::fprintf(stderr, "e2e: the Wine desktop did not appear; starting once more\n");
  }
  Process::Options dopt;
  dopt.pipes = true;
  driver_ = std::make_unique<Process>(
      std::vector<std::string>{wine.loader, wine.windowsBuild + "/kamiori-driver.exe", kDesktop},
      dopt);
  // Ask instead of Must, so that a missing window gets its own message.
  const Fields found = Ask({"find", "Kamiori", "30000"});
  if (found.at(0) != "ok") throw std::runtime_error("the main window did not appear");
  mainWindow = found.at(1);
  const Fields window = Must({"window", mainWindow});
  threadId = window.at(1);
  processId = window.at(2);
}

Session::~Session() {
  if (driver_) driver_->WriteLine("quit");
  // Ends every Wine process of the test prefix, then waits for the server.
  const WineSetup& wine = WineSetup::Get();
  // Wine goes before the display, so that its programs do not lose their X server while still
  // running.
  RunCommand({wine.server, "-k"}, std::chrono::seconds(20));
  RunCommand({wine.server, "-w"}, std::chrono::seconds(20));
  driver_.reset();
  program_.reset();
  if (xvfb_) {
    // SIGTERM first lets Xvfb remove its lock file and socket; SIGKILL is for when it has not gone
    // within five seconds.
    xvfb_->Kill(SIGTERM);
    if (!xvfb_->Wait(std::chrono::seconds(5))) xvfb_->Kill(SIGKILL);
  }
  xvfb_.reset();
}

std::string Escape(const std::string& text) { return wire::Escape(text); }

std::string Unescape(const std::string& field) { return wire::Unescape(field); }

static Fields Split(const std::string& line) { return wire::SplitFields(line); }

Fields Session::Ask(const Fields& request) {
  std::string line;
  // Fields go out as they are, so a tab or newline inside one would break up the request; callers
  // pass free text through Escape first.
  for (const auto& f : request) line += (line.empty() ? "" : "\t") + f;
  if (!driver_->WriteLine(line)) throw std::runtime_error("driver gone");
  auto answer = driver_->ReadLine(kAnswerTimeout);
  if (!answer) throw std::runtime_error("no answer from the driver to: " + line);
  return Split(*answer);
}

std::vector<Fields> Session::AskLines(const Fields& request) {
  const Fields head = Must(request);
  std::vector<Fields> lines;
  // A head of "ok" and "2" is followed by two more lines, giving three entries with the head at
  // index 0. All of them have to be read here, or the next Ask would take a leftover line for its
  // answer.
  const int count = std::stoi(head.at(1));
  lines.push_back(head);
  for (int i = 0; i < count; ++i) {
    auto line = driver_->ReadLine(kAnswerTimeout);
    if (!line) throw std::runtime_error("driver answer cut short");
    lines.push_back(Split(*line));
  }
  return lines;
}

Fields Session::Must(const Fields& request) {
  Fields answer = Ask(request);
  if (answer.at(0) != "ok") {
    std::string line;
    for (const auto& f : answer) line += f + " ";
    // An exception, unlike a gtest assertion, also works in functions that return a value and in
    // the benchmark, which runs without gtest.
    throw std::runtime_error("driver refused " + request.at(0) + ": " + line);
  }
  return answer;
}

void Session::Xdo(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  // ASSERT_EQ needs a function returning void. It marks the test as failed but leaves only Xdo, so
  // the caller carries on.
  ASSERT_EQ(RunCommand(argv), 0) << "xdotool failed";
}

std::string Session::windowsExePath() const {
  // Wine maps Z: to the Unix root: /b/Kamiori.exe becomes Z:\b\Kamiori.exe.
  std::string path = "Z:" + WineSetup::Get().windowsBuild + "/Kamiori.exe";
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string Session::Screenshot(const std::string& name) {
  const std::string path = ArtifactDir() + "/" + name + ".png";
  RunCommand({"import", "-display", display_, "-window", "root", path});
  return path;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tested before the clock, so the condition runs at least once even with a zero timeout. A
    // slow condition is not cut off and can overrun the deadline.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
