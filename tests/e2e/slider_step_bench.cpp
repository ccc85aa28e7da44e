// Benchmark, not a test: one slider step (a WM_HSCROLL pass over a
// 16383-unit Japanese text) against a bare WM_SETTEXT of the same result
// into the result box, both timed inside Wine by the driver. Prints the
// ratio; the target is at most 1.5.
#include <cstdio>
#include <exception>
#include <string>

#include "res/resource.h"
#include "session.h"

int Bench() {
  Session s;
  const std::string dialog = s.mainWindow;
  auto control = [&](int id) { return s.Must({"child", dialog, std::to_string(id)}).at(1); };
  std::string text;
  const std::string sample = "吾輩は猫である。名前はまだ無い、どこで生れたか見当がつかぬ。";
  // 16383 units in all.
  while (text.size() / 3 + sample.size() / 3 <= 16383) text += sample;
  while (text.size() / 3 < 16383) text += "あ";
  s.Must({"settext", control(IDC_EDIT_SOURCE), Escape(text)});
  // Both timed inside the program (the probe), so that neither pays for a
  // trip between processes.
  const Fields t = s.Must({"probe", dialog, "time-step", std::to_string(IDC_SLIDER_WIDTH),
                           std::to_string(IDC_EDIT_RESULT), "30"});
  if (t.size() < 4) {
    std::fprintf(stderr, "probe answered: %s\n", t.back().c_str());
    return 1;
  }
  const double step = std::stod(t.at(1)), setText = std::stod(t.at(2));
  std::printf("slider step (WM_HSCROLL pass over 16383 units): %.0f us\n", step);
  std::printf("bare WM_SETTEXT of the same result (%s units): %.0f us\n", t.at(3).c_str(), setText);
  std::printf("ratio: %.2f (target at most 1.5)\n", step / setText);
  return 0;
}

int main() {
  // Errors end the session through its destructor: nothing is left running.
  try {
    return Bench();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "slider step benchmark: %s\n", e.what());
    return 1;
  }
}
