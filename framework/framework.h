// A small application framework over Win32: an application object, modal
// dialogs and thin control wrappers, with static message tables.
//
// House conventions:
// - Every wrapper holds one handle and adds no hidden state; methods are
//   one-line calls of the Win32 function or message they are named after.
// - Wrappers of windows never own the window: Win32 creates and destroys a
//   dialog's controls together with the dialog. GDI wrappers (CFont) own
//   their handle and release it when destroyed.
// - Failures are given back as Win32 gives them (NULL, FALSE, 0).
// - Text is UTF-16 (wchar_t), as the W functions take it.
#pragma once

#include "framework/cmd_target.h"
#include "framework/dialog.h"
#include "framework/controls.h"
#include "framework/gdi.h"
#include "framework/menu.h"
#include "framework/resource_string.h"
#include "framework/win_app.h"
#include "framework/wnd.h"
