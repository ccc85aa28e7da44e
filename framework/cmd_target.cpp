/*
 * Finds a message's handler by walking tables linked through base, from the object's own class
 * down to the root's empty one, and runs the first entry that matches. OnCmdMsg sends commands the
 * same way by packing them into a WM_COMMAND.
 */
#include "framework/cmd_target.h"

bool MessageEntryMatches(const MessageEntry& entry, UINT message,
                         WPARAM wParam, LPARAM lParam) {
  if (entry.message != message) return false;
  if (message == WM_COMMAND)
    return entry.code == HIWORD(wParam) && entry.id == LOWORD(wParam);
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    return entry.code == header->code && entry.id == header->idFrom;
  }
  return true;
}

const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageEntry entries[] = {{0, 0, 0, nullptr}};
  static const MessageMap map = {nullptr, entries};
  return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

bool CCmdTarget::DispatchMessageEntry(UINT message, WPARAM wParam,
                                      LPARAM lParam, LRESULT* result) {
  for (const MessageMap* map = GetMessageMap(); map;
       map = map->base ? map->base() : nullptr) {
    // An entry with message 0 ends each table, so message 0 itself can never be matched.
    for (const MessageEntry* e = map->entries; e->message != 0; ++e) {
      if (MessageEntryMatches(*e, message, wParam, lParam)) {
        // One match ends the search, so a derived class's entry hides its base's.
        e->handler(this, wParam, lParam, result);
        return true;
      }
    }
  }
  return false;
}

bool CCmdTarget::OnCmdMsg(UINT id, UINT code) {
  LRESULT result = 0;
  return DispatchMessageEntry(WM_COMMAND, MAKEWPARAM(id, code), 0, &result);
}
