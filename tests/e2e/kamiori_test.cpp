/*
 * Carries out clicks and key presses as real X input instead of window messages. Positions come
 * from the driver's answers about the live window, so they are looked up afresh on each call, and
 * xdotool then moves the pointer and sends the input.
 */
#include "kamiori_test.h"

std::pair<int, int> KamioriTest::CentreOf(int id) {
  const Fields window = s().Must({"window", s().mainWindow});
  const int clientLeft = std::stoi(window.at(9)), clientTop = std::stoi(window.at(10));
  for (const Fields& c : s().AskLines({"children", s().mainWindow})) {
    if (c.size() > 5 && c.at(1) == std::to_string(id)) {
      // Child edges count from the client area, so its origin is added: origin 100 with edges 10
      // and 30 gives 120.
      const int l = std::stoi(c.at(5)), t = std::stoi(c.at(6));
      const int r = std::stoi(c.at(7)), b = std::stoi(c.at(8));
      return {clientLeft + (l + r) / 2, clientTop + (t + b) / 2};
    }
  }
  // This records a failure but does not stop the test; the caller carries on with the point (0,
  // 0).
  ADD_FAILURE() << "no control " << id;
  return {0, 0};
}

void KamioriTest::ClickControl(int id) {
  const auto [x, y] = CentreOf(id);
  s().Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void KamioriTest::Keys(const std::vector<std::string>& keys) {
  const Fields window = s().Must({"window", s().mainWindow});
  // Over the caption: keeps the X focus on the desktop, touches no control.
  const int x = (std::stoi(window.at(5)) + std::stoi(window.at(7))) / 2;
  const int y = std::stoi(window.at(6)) + 8;
  s().Xdo({"mousemove", std::to_string(x), std::to_string(y)});
  std::vector<std::string> args = {"key", "--delay", "30"};
  args.insert(args.end(), keys.begin(), keys.end());
  s().Xdo(args);
}
