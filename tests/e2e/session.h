// One end-to-end session: an Xvfb display, a fresh Kamiori.exe in a Wine
// virtual desktop on it, and the driver program in the same desktop. The
// session ends everything it started: the driver, the program, the Wine
// server of the test prefix and the display.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "process.h"

// Which Wine and which build run, as tools/wine-env.sh decides.
struct WineSetup {
  std::string arch, loader, server, windowsBuild, prefix;
  static const WineSetup& Get();  // prepares the prefix on first use
};

using Fields = std::vector<std::string>;

class Session {
 public:
  explicit Session(const std::vector<std::string>& programArgs = {});
  ~Session();

  // One driver request; the answer's fields (the first is "ok" or "err").
  Fields Ask(const Fields& request);
  // A request whose answer is a count of lines that follow.
  std::vector<Fields> AskLines(const Fields& request);
  // Ask, and fail the test unless the answer is "ok".
  Fields Must(const Fields& request);

  // X-side input on the session's display.
  void Xdo(const std::vector<std::string>& args);

  std::string windowsExePath() const;  // Kamiori.exe as Wine names it
  const std::string& display() const { return display_; }
  std::string Screenshot(const std::string& name);  // gives the PNG's path

  std::string mainWindow;  // handle, as the driver writes it
  std::string threadId, processId;

 private:
  std::string display_;
  std::unique_ptr<Process> xvfb_, program_, driver_;
};

// Polls `condition` until it holds or the timeout ends; gives whether it held.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

std::string Unescape(const std::string& field);  // the driver's text fields
std::string Escape(const std::string& text);
