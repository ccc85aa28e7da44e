// The root of every class that answers messages through a message table.
#pragma once

#include "framework/message_map.h"

class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  // Runs the first entry, from this class's table down to the root's, that
  // answers the message. Gives whether one did.
  bool DispatchMessageEntry(UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* result);

  // Runs the handler of a command (WM_COMMAND with this code and id).
  bool OnCmdMsg(UINT id, UINT code);

 protected:
  static const MessageMap* GetThisMessageMap();
  virtual const MessageMap* GetMessageMap() const;
};
