// The process entry: hands over to the framework, which finds theApp.
#include "framework/win_app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  return AfxWinMain(instance, showCommand);
}
