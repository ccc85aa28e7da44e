// The application object: start-up runs the main window modally, and the
// help command goes to the framework's default help.
#pragma once

#include "framework/framework.h"

class CKamioriApp : public CWinApp {
 public:
  CKamioriApp() : CWinApp(nullptr) {}
  ~CKamioriApp() override = default;

  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CKamioriApp theApp;
