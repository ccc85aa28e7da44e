// Static message tables. A class lists the messages it answers between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; the table names the base class's
// table, which is searched when no entry of the class matches. Each entry
// carries a small function that decodes WPARAM/LPARAM for the handler.
#pragma once

#include <windows.h>
#include <commctrl.h>

class CCmdTarget;

// Calls the handler with decoded arguments; writes the message's result.
using MessageHandler = void (*)(CCmdTarget* target, WPARAM wParam,
                                LPARAM lParam, LRESULT* result);

struct MessageEntry {
  UINT message;  // 0 ends the table
  UINT code;     // notification code of WM_COMMAND / WM_NOTIFY, else 0
  UINT id;       // control or command identifier of WM_COMMAND / WM_NOTIFY
  MessageHandler handler;
};

struct MessageMap {
  const MessageMap* (*base)();  // the base class's table; null at the root
  const MessageEntry* entries;
};

// Whether the entry answers this message.
bool MessageEntryMatches(const MessageEntry& entry, UINT message,
                         WPARAM wParam, LPARAM lParam);

#define DECLARE_MESSAGE_MAP()                         \
 protected:                                           \
  static const MessageMap* GetThisMessageMap();       \
  const MessageMap* GetMessageMap() const override;   \
                                                      \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                        \
  const MessageMap* theClass::GetMessageMap() const {                 \
    return GetThisMessageMap();                                       \
  }                                                                   \
  const MessageMap* theClass::GetThisMessageMap() {                   \
    using ThisClass [[maybe_unused]] = theClass;                                     \
    using TheBaseClass = baseClass;                                   \
    static const MessageEntry entries[] = {

#define END_MESSAGE_MAP()                                             \
      {0, 0, 0, nullptr}};                                            \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap,  \
                                   entries};                          \
    return &map;                                                      \
  }

#define FRAMEWORK_SELF static_cast<ThisClass*>(target)

// A command (menu, accelerator, button click): handler takes nothing.
#define ON_COMMAND(id, memberFn)                                       \
  {WM_COMMAND, 0, static_cast<UINT>(id),                               \
   [](CCmdTarget* target, WPARAM, LPARAM, LRESULT*) {                  \
     FRAMEWORK_SELF->memberFn();                                       \
   }},

#define FRAMEWORK_ON_CONTROL(code, id, memberFn)                       \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id),         \
   [](CCmdTarget* target, WPARAM, LPARAM, LRESULT*) {                  \
     FRAMEWORK_SELF->memberFn();                                       \
   }},

#define ON_BN_CLICKED(id, memberFn) FRAMEWORK_ON_CONTROL(BN_CLICKED, id, memberFn)
#define ON_EN_CHANGE(id, memberFn) FRAMEWORK_ON_CONTROL(EN_CHANGE, id, memberFn)
#define ON_EN_KILLFOCUS(id, memberFn) FRAMEWORK_ON_CONTROL(EN_KILLFOCUS, id, memberFn)

// handler(NMHDR* header, LRESULT* result)
#define ON_NOTIFY(code, id, memberFn)                                  \
  {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id),          \
   [](CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result) {    \
     FRAMEWORK_SELF->memberFn(reinterpret_cast<NMHDR*>(lParam), result); \
   }},

// handler(UINT id, LPARAM lParam)
#define ON_WM_SYSCOMMAND()                                             \
  {WM_SYSCOMMAND, 0, 0,                                                \
   [](CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT*) {    \
     FRAMEWORK_SELF->OnSysCommand(static_cast<UINT>(wParam), lParam);  \
   }},

// handler()
#define ON_WM_PAINT()                                                  \
  {WM_PAINT, 0, 0, [](CCmdTarget* target, WPARAM, LPARAM, LRESULT*) {  \
     FRAMEWORK_SELF->OnPaint();                                        \
   }},

// HCURSOR handler()
#define ON_WM_QUERYDRAGICON()                                          \
  {WM_QUERYDRAGICON, 0, 0,                                             \
   [](CCmdTarget* target, WPARAM, LPARAM, LRESULT* result) {           \
     *result = reinterpret_cast<LRESULT>(FRAMEWORK_SELF->OnQueryDragIcon()); \
   }},

// handler(UINT code, UINT pos, CWnd* scroller)
#define ON_WM_HSCROLL()                                                \
  {WM_HSCROLL, 0, 0,                                                   \
   [](CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT*) {    \
     ThisClass* self = FRAMEWORK_SELF;                                 \
     self->OnHScroll(LOWORD(wParam), HIWORD(wParam),                   \
                     self->ChildFromHandle(reinterpret_cast<HWND>(lParam))); \
   }},
