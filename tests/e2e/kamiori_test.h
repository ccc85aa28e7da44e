// The fixture of the end-to-end tests: a fresh Kamiori.exe for each test,
// and the few things a person does with it, named as such.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "res/resource.h"

// Win32 values that the tests name (no Windows headers on this side).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr unsigned WS_BORDER = 0x00800000u;
#include "session.h"

class KamioriTest : public ::testing::Test {
 protected:
  void SetUp() override { StartProgram({}); }
  void StartProgram(const std::vector<std::string>& args) {
    session_.reset();
    session_ = std::make_unique<Session>(args);
  }
  Session& s() { return *session_; }

  std::string Control(int id) { return s().Must({"child", s().mainWindow, std::to_string(id)}).at(1); }
  std::string Text(int id) { return Unescape(s().Must({"gettext", Control(id)}).at(1)); }
  void SetText(int id, const std::string& text) { s().Must({"settext", Control(id), Escape(text)}); }
  long long Send(const std::string& hwnd, unsigned msg, long long w = 0, long long l = 0) {
    return std::stoll(s().Must({"send", hwnd, std::to_string(msg), std::to_string(w), std::to_string(l)}).at(1));
  }
  int FocusId() { return std::stoi(s().Must({"focus", s().threadId}).at(2)); }
  Fields Probe(const Fields& query) {
    Fields request = {"probe", s().mainWindow};
    request.insert(request.end(), query.begin(), query.end());
    return s().Must(request);
  }
  int SliderPos() { return static_cast<int>(Send(Control(IDC_SLIDER_WIDTH), 0x400 /*TBM_GETPOS*/)); }
  bool Checked(int id) { return Send(Control(id), 0xF0 /*BM_GETCHECK*/) == 1; }

  // Screen point at the centre of a control (Win32 and X coordinates agree:
  // the virtual desktop fills the display).
  std::pair<int, int> CentreOf(int id);
  void ClickControl(int id);
  // Keys as xdotool names them, with the pointer parked over the window so
  // that the X focus is on Wine's desktop.
  void Keys(const std::vector<std::string>& keys);
  bool ProgramEnds() {
    return s().Ask({"wait-exit", s().processId, "10000"}).at(0) == "ok";
  }
  bool WaitText(int id, const std::string& expected) {
    return WaitUntil([&] { return Text(id) == expected; });
  }

  std::unique_ptr<Session> session_;
};
