// The end-to-end tests' hands and eyes inside Wine: a console program that
// reads one request a line from standard input and answers one line (or a
// counted block of lines) on standard output. See protocol.h.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "probe.h"
#include "protocol.h"
#include "resources.h"

namespace {

using Fields = std::vector<std::string>;

// Reads a handle in the form that Hex writes. Base 0 lets the prefix choose the radix, so 0x1003c
// and 65596 name the same window. Text that is no number throws, and wmain turns the exception
// into an err answer.
HWND ToHwnd(const std::string& s) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(s, nullptr, 0)));
}
// Signed, so that a negative LPARAM can be passed. With base 0 a leading zero means octal: "010"
// is 8.
long long ToNumber(const std::string& s) { return std::stoll(s, nullptr, 0); }
// A null pointer comes out as 0x0, which is how an absent owner, focus or child window shows in
// the answers.
std::string Hex(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return buf;
}

// The zeroed buffer makes a failing call give an empty name.
std::wstring ClassOf(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return name;
}

// Asks by message, so that the text of another process's control is read too, not just a caption.
// Each send has its own time limit; if one runs out, its count stays 0 and the text comes back
// empty.
std::wstring TextOf(HWND hwnd) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 60000, &length);
  // One unit more than the length, because WM_GETTEXT counts the ending zero in the size it is
  // given.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                      SMTO_BLOCK, 60000, &copied);
  // The length reported first may exceed what is copied, so the copied count decides the final
  // size.
  text.resize(copied);
  return text;
}

// A tab is added only once something has been written, so the first part must not be empty or its
// field would vanish. The callers start with "ok", a number or a handle.
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "\t") + p;
  return out;
}

std::string N(long long v) { return std::to_string(v); }

std::string RectFields(const RECT& r) {
  return Join({N(r.left), N(r.top), N(r.right), N(r.bottom)});
}

// find CAPTION TIMEOUT_MS: a visible top-level window with this caption.
std::string Find(const Fields& f) {
  // The caption must match exactly, after the field's escapes are undone.
  const std::wstring caption = UnescapeField(f.at(1));
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(ToNumber(f.at(2)));
  for (;;) {
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
      if (IsWindowVisible(h) && TextOf(h) == caption) return "ok\t" + Hex(h);
    }
    // The signed difference keeps the comparison right when the tick count wraps. With a deadline
    // of 5 just after the wrap and a count of 0xFFFFFFF0 now, the difference is -21, so the wait
    // goes on. As the test follows the scan, a timeout of 0 still looks once.
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return "err\ttimeout";
    Sleep(20);
  }
}

// popup OWNER TIMEOUT_MS: a visible top-level window owned by OWNER
// (a message box, the About box): its handle and caption.
std::string Popup(const Fields& f) {
  HWND owner = ToHwnd(f.at(1));
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(ToNumber(f.at(2)));
  for (;;) {
    // Starts again from the top of the Z order in each round, since the popup may appear between
    // two scans.
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
      if (IsWindowVisible(h) && GetWindow(h, GW_OWNER) == owner)
        return Join({"ok", Hex(h), EscapeField(TextOf(h))});
    }
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return "err\tnone";
    Sleep(20);
  }
}

// time-send HWND MSG WPARAM LPARAM REPEAT: mean microseconds of a
// SendMessage round trip. time-settext HWND TEXT REPEAT: the same for
// WM_SETTEXT with the given text.
std::string TimeSend(const Fields& f, bool setText) {
  HWND h = ToHwnd(f.at(1));
  // The text has to outlive the loop, because the LPARAM for WM_SETTEXT points into it.
  const std::wstring text = setText ? UnescapeField(f.at(2)) : L"";
  const UINT msg = setText ? WM_SETTEXT : static_cast<UINT>(ToNumber(f.at(2)));
  const WPARAM w = setText ? 0 : static_cast<WPARAM>(ToNumber(f.at(3)));
  const LPARAM l = setText ? reinterpret_cast<LPARAM>(text.c_str()) : static_cast<LPARAM>(ToNumber(f.at(4)));
  // The repeat count is field 3 for time-settext and field 5 for time-send. It must be at least 1,
  // since the mean divides by it.
  const long long repeat = ToNumber(f.at(setText ? 3 : 5));
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  // Plain SendMessageW has no time limit, so a window that stops answering holds up the driver
  // here.
  for (long long i = 0; i < repeat; ++i) SendMessageW(h, msg, w, l);
  QueryPerformanceCounter(&end);
  // Ticks become microseconds, then a mean: 50,000 ticks at 10,000,000 a second are 5,000
  // microseconds, or 50 for each of 100 sends.
  const double micros = 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
                        static_cast<double>(frequency.QuadPart) / static_cast<double>(repeat);
  return "ok\t" + std::to_string(micros);
}

// find-other PID: a visible, captioned top-level window of a process other
// than PID and the driver (e.g. the help viewer): handle and caption.
std::string FindOther(const Fields& f) {
  // Scans once without waiting, unlike Find and Popup, so a caller that expects a window later has
  // to ask again.
  const DWORD program = static_cast<DWORD>(ToNumber(f.at(1)));
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    // WS_CAPTION is made of two style bits, one of which is WS_BORDER. Comparing with the whole
    // mask keeps out windows that merely have a border.
    if (IsWindowVisible(h) && pid != program && pid != GetCurrentProcessId() &&
        (GetWindowLongW(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
      return Join({"ok", Hex(h), EscapeField(TextOf(h))});
  }
  return "err\tnone";
}

// window HWND: thread and process, styles, window and client rectangles
// (screen), state flags, owner, caption.
std::string Window(const Fields& f) {
  HWND h = ToHwnd(f.at(1));
  // The tests wait for this err answer to learn that a popup has closed.
  if (!IsWindow(h)) return "err\tno window";
  DWORD pid = 0;
  const DWORD tid = GetWindowThreadProcessId(h, &pid);
  RECT window, client;
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  // GetClientRect gives a rectangle that starts at 0,0. Mapping its two corners turns it into
  // screen coordinates, which the tests need for placing the mouse.
  MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // Callers pick fields by position: the client rectangle is 9 to 12, enabled is 14 and the
  // caption is 18, so a new field belongs at the end. The mask keeps a style with its top bit set,
  // such as WS_POPUP, from being sign-extended to sixteen hex digits in a 64-bit build.
  return Join({"ok", N(tid), N(pid), Hex(reinterpret_cast<void*>(GetWindowLongW(h, GWL_STYLE) & 0xFFFFFFFFul)),
               Hex(reinterpret_cast<void*>(GetWindowLongW(h, GWL_EXSTYLE) & 0xFFFFFFFFul)),
               RectFields(window), RectFields(client), N(IsWindowVisible(h)),
               N(IsWindowEnabled(h)), N(IsIconic(h)), N(IsZoomed(h)),
               Hex(GetWindow(h, GW_OWNER)), EscapeField(TextOf(h))});
}

// children HWND: one line per child in Z order (the template's order):
// handle, id, class, style, exstyle, rectangle in the parent's client
// coordinates, text.
std::string Children(const Fields& f) {
  HWND parent = ToHwnd(f.at(1));
  std::vector<std::string> lines;
  // Visits direct children only; windows nested deeper are not listed.
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    // Control identifiers are 16 bits wide. The cast to short shows 0xFFFF, the usual one for
    // static text, as -1.
    lines.push_back(Join({Hex(c), N(static_cast<short>(GetDlgCtrlID(c))), EscapeField(ClassOf(c)),
                          Hex(reinterpret_cast<void*>(GetWindowLongW(c, GWL_STYLE) & 0xFFFFFFFFul)),
                          Hex(reinterpret_cast<void*>(GetWindowLongW(c, GWL_EXSTYLE) & 0xFFFFFFFFul)),
                          RectFields(r), EscapeField(TextOf(c))}));
  }
  // The count tells the reader how many lines follow. Template and Icons put theirs in the same
  // place.
  std::string out = "ok\t" + N(lines.size());
  for (const auto& l : lines) out += "\n" + l;
  return out;
}

// focus TID: the focus, active and capture windows of a GUI thread.
std::string Focus(const Fields& f) {
  GUITHREADINFO info = {};
  // GetGUIThreadInfo fails unless the size is filled in beforehand. It is used because GetFocus
  // sees only the calling thread's own input queue.
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(static_cast<DWORD>(ToNumber(f.at(1))), &info)) return "err\tno thread";
  // Without a focus window the handle is 0x0 and the identifier 0. The last field is the
  // foreground window of the desktop, which may belong to another thread.
  return Join({"ok", Hex(info.hwndFocus), N(static_cast<short>(GetDlgCtrlID(info.hwndFocus))),
               Hex(info.hwndActive), Hex(info.hwndCapture), Hex(GetForegroundWindow())});
}

// A post answers as soon as the message is queued and says nothing about its handling. A send
// answers after the window procedure has returned, with its result, or with err after 10 seconds.
std::string Send(const Fields& f, bool post) {
  HWND h = ToHwnd(f.at(1));
  const UINT msg = static_cast<UINT>(ToNumber(f.at(2)));
  const WPARAM w = static_cast<WPARAM>(ToNumber(f.at(3)));
  const LPARAM l = static_cast<LPARAM>(ToNumber(f.at(4)));
  if (post) return PostMessageW(h, msg, w, l) ? "ok" : "err\tpost failed";
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(h, msg, w, l, SMTO_BLOCK, 10000, &result)) return "err\ttimeout";
  return "ok\t" + N(static_cast<long long>(result));
}

std::string SetText(const Fields& f) {
  // The system copies the text of WM_SETTEXT across processes, so a pointer into the driver's
  // memory works.
  const std::wstring text = UnescapeField(f.at(2));
  DWORD_PTR result = 0;
  // Long texts in a wrapping edit control take Wine a while.
  if (!SendMessageTimeoutW(ToHwnd(f.at(1)), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                           SMTO_BLOCK, 60000, &result))
    return "err\ttimeout";
  return "ok\t" + N(static_cast<long long>(result));
}

// The clipboard as the programs under test see it.
std::string ClipSet(const Fields& f) {
  const std::wstring text = UnescapeField(f.at(1));
  if (!OpenClipboard(nullptr)) return "err\tbusy";
  EmptyClipboard();
  // The clipboard wants a movable block, with room for the ending zero: "kept" takes 5 units, or
  // 10 bytes.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(block);
  // From here on the system owns the block, so it is not freed.
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
  return "ok";
}

// clip-get: the Unicode text, the block's size in bytes, whether every byte
// after the text's zero is zero, and the sequence number.
std::string ClipGet() {
  if (!OpenClipboard(nullptr)) return "err\tbusy";
  std::string out = "ok\tnone";
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data) {
    const SIZE_T bytes = GlobalSize(data);
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    // The search for the zero stops at the block's end, so a text without one cannot run past it.
    const size_t units = wcsnlen(text, bytes / sizeof(wchar_t));
    bool zeroTail = true;
    const auto* raw = reinterpret_cast<const BYTE*>(text);
    // Starts behind the ending zero: for an empty text in a block of 32768 bytes it checks bytes 2
    // to 32767. If the text fills the block, nothing is checked and the flag stays 1.
    for (SIZE_T i = (units + 1) * sizeof(wchar_t); i < bytes; ++i) zeroTail &= raw[i] == 0;
    out = Join({"ok", "text", N(bytes), N(zeroTail), EscapeField(std::wstring(text, units))});
    GlobalUnlock(data);
  }
  // The handle still belongs to the clipboard, so the text had to be copied out before closing.
  CloseClipboard();
  // The sequence number is field 5 after a text, but field 2 after "none". It changes with the
  // clipboard's contents, so equal numbers show that nothing was written in between.
  return out + "\t" + N(GetClipboardSequenceNumber());
}

// Created on the first clip-hold and kept for later ones.
HWND g_clipboardHolder = nullptr;

// clip-hold / clip-release: keep the clipboard open as another program would.
std::string ClipHold(bool hold) {
  // The clipboard stays open after the answer is sent, until clip-release. A window is passed
  // because an open clipboard refuses other windows. The holder has no visible style, so it does
  // not show on the desktop.
  if (hold) {
    if (!g_clipboardHolder)
      g_clipboardHolder = CreateWindowW(L"STATIC", L"holder", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return OpenClipboard(g_clipboardHolder) ? "ok" : "err\tbusy";
  }
  return CloseClipboard() ? "ok" : "err\tnot open";
}

std::string WaitExit(const Fields& f) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                               static_cast<DWORD>(ToNumber(f.at(1))));
  if (!process) return "ok\texited";  // already gone
  // A timeout of 0 just tests the state, which is how a test asks whether the program is still
  // running.
  const DWORD wait = WaitForSingleObject(process, static_cast<DWORD>(ToNumber(f.at(2))));
  CloseHandle(process);
  return wait == WAIT_OBJECT_0 ? "ok\texited" : "err\trunning";
}

std::string Screen() {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return Join({"ok", N(GetSystemMetrics(SM_CXSCREEN)), N(GetSystemMetrics(SM_CYSCREEN)),
               RectFields(work), N(GetSystemMetrics(SM_CXICON)), N(GetSystemMetrics(SM_CYICON))});
}

// Maps the file for its resources alone: none of its code runs and its imports are not loaded.
HMODULE LoadAsData(const std::string& path) {
  return LoadLibraryExW(UnescapeField(path).c_str(), nullptr,
                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

// template EXE ID: the header line, then one line per item.
std::string Template(const Fields& f) {
  HMODULE module = LoadAsData(f.at(1));
  DialogTemplate t;
  // The template is read only if the module loaded; the order of the two tests matters.
  if (!module || !ReadDialogTemplate(module, static_cast<WORD>(ToNumber(f.at(2))), &t))
    return "err\tno template";
  std::string out = Join({"ok", N(t.items.size()), N(t.version), N(t.helpId),
                          Hex(reinterpret_cast<void*>(static_cast<uintptr_t>(t.exStyle))),
                          Hex(reinterpret_cast<void*>(static_cast<uintptr_t>(t.style))),
                          N(t.x), N(t.y), N(t.cx), N(t.cy), EscapeField(t.menu),
                          EscapeField(t.windowClass), EscapeField(t.title), N(t.pointSize),
                          N(t.weight), N(t.italic), N(t.charset), EscapeField(t.face)});
  for (const auto& i : t.items)
    out += "\n" + Join({N(static_cast<short>(i.id)), EscapeField(i.windowClass), EscapeField(i.text),
                        Hex(reinterpret_cast<void*>(static_cast<uintptr_t>(i.style))),
                        Hex(reinterpret_cast<void*>(static_cast<uintptr_t>(i.exStyle))), N(i.helpId),
                        N(i.x), N(i.y), N(i.cx), N(i.cy), N(i.extraBytes)});
  FreeLibrary(module);
  return out;
}

std::string String(const Fields& f) {
  HMODULE module = LoadAsData(f.at(1));
  const wchar_t* text = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns its
  // length. That text has no ending zero, so the length is needed to copy it, and the copy must be
  // made before FreeLibrary. An empty string and a missing one both give err.
  const int n = LoadStringW(module, static_cast<UINT>(ToNumber(f.at(2))),
                            reinterpret_cast<wchar_t*>(&text), 0);
  std::string out = n > 0 ? "ok\t" + EscapeField(std::wstring(text, n)) : "err\tno string";
  FreeLibrary(module);
  return out;
}

std::string Icons(const Fields& f) {
  HMODULE module = LoadAsData(f.at(1));
  const auto groups = DescribeIconGroups(module);
  FreeLibrary(module);
  std::string out = "ok\t" + N(groups.size());
  for (const auto& g : groups) out += "\n" + EscapeField(g);
  return out;
}

// version EXE: fixed versions, file type, translations, then KEY=VALUE of
// the first translation's string table.
std::string Version(const Fields& f) {
  const std::wstring path = UnescapeField(f.at(1));
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (!size) return "err\tno version";
  // Every pointer that VerQueryValueW hands out below points into this buffer, so it must live
  // until the answer is built.
  std::vector<BYTE> data(size);
  GetFileVersionInfoW(path.c_str(), 0, size, data.data());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
  WORD* translation = nullptr;
  VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length);
  wchar_t block[64];
  // The string table is named by language and code page in hex: 0x0409 and 0x04b0 give "040904b0".
  std::swprintf(block, 64, L"%04x%04x", translation[0], translation[1]);
  std::string out = Join({"ok", N(HIWORD(fixed->dwFileVersionMS)), N(LOWORD(fixed->dwFileVersionMS)),
                          N(HIWORD(fixed->dwFileVersionLS)), N(LOWORD(fixed->dwFileVersionLS)),
                          N(HIWORD(fixed->dwProductVersionMS)), N(LOWORD(fixed->dwProductVersionMS)),
                          N(HIWORD(fixed->dwProductVersionLS)), N(LOWORD(fixed->dwProductVersionLS)),
                          N(fixed->dwFileType), EscapeField(block)});
  for (const wchar_t* key : {L"FileDescription", L"FileVersion", L"InternalName",
                             L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
    // A key that the table lacks is left out of the answer, so callers should look for KEY= and
    // not count fields.
    std::wstring query = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + key;
    wchar_t* value = nullptr;
    if (VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value)
      out += "\t" + EscapeField(std::wstring(key) + L"=" + value);
  }
  return out;
}

// probe HWND QUERY...: answered inside the window's own process.
std::string Probe(const Fields& f) {
  // The statics are set up by the first probe and last until the driver ends. The DLL is looked
  // for beside the driver: the path is cut after its last backslash, so the current directory
  // plays no part.
  static HMODULE hookModule = [] {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    dir.resize(dir.find_last_of(L'\\') + 1);
    return LoadLibraryW((dir + L"kamiori-probe.dll").c_str());
  }();
  // The handle stays open because the hook opens the block by name, and the name goes away with
  // the last handle.
  static HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                             kProbeUnits * sizeof(wchar_t), kProbeMappingName);
  static std::map<DWORD, HHOOK> hooks;
  static const UINT probeMessage = RegisterWindowMessageW(kProbeMessageName);
  if (!hookModule || !mapping) return "err\tprobe unavailable";
  HWND h = ToHwnd(f.at(1));
  const DWORD tid = GetWindowThreadProcessId(h, nullptr);
  // One hook for each thread. A second would run ProbeHook twice for every message and count each
  // WM_COMMAND double. Counting starts with the first probe of a thread, so a test takes a count
  // before it acts.
  if (!hooks.count(tid)) {
    auto proc = reinterpret_cast<HOOKPROC>(GetProcAddress(hookModule, "ProbeHook"));
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, proc, hookModule, tid);
    if (!hook) return "err\thook failed";
    hooks[tid] = hook;
  }
  std::wstring query;
  // The query starts at field 2, after the verb and the window. Its parts are joined by spaces,
  // which the hook splits on again.
  for (size_t i = 2; i < f.size(); ++i) query += (i > 2 ? L" " : L"") + UnescapeField(f[i]);
  auto* block = static_cast<wchar_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  // wcsncpy fills the rest with zeros, which wipes a longer earlier answer. The last unit is left
  // alone and is zero already.
  wcsncpy(block, query.c_str(), kProbeUnits - 1);
  DWORD_PTR ignored = 0;
  // The message must be sent, not posted, as a WH_CALLWNDPROC hook sees only sent messages. When
  // the call returns, the hook has already written its answer, so the message's own result is of
  // no use.
  if (!SendMessageTimeoutW(h, probeMessage, 0, 0, SMTO_BLOCK, 10000, &ignored)) {
    UnmapViewOfFile(block);
    return "err\ttimeout";
  }
  std::wstring answer(block);
  UnmapViewOfFile(block);
  // An unchanged block means that the hook wrote nothing.
  if (answer == query) return "err\tno answer";
  std::string out = "ok";  // the probe's own tabs separate fields
  for (size_t start = 0;;) {
    const size_t tab = answer.find(L'\t', start);
    // Each piece is escaped by itself so that the tabs between them stay separators: "0", tab, "4"
    // becomes the fields ok, 0 and 4. For the last piece tab is npos, and substr stops at the end.
    out += "\t" + EscapeField(answer.substr(start, tab - start));
    if (tab == std::wstring::npos) break;
    start = tab + 1;
  }
  return out;
}

// Fields are read with at() and numbers with stoll, so a request with too few fields or a bad
// number throws, and wmain answers it.
std::string Handle(const std::string& line) {
  const Fields f = SplitFields(line);
  const std::string& verb = f.at(0);
  if (verb == "find") return Find(f);
  if (verb == "window") return Window(f);
  if (verb == "popup") return Popup(f);
  if (verb == "find-other") return FindOther(f);
  if (verb == "time-send") return TimeSend(f, false);
  if (verb == "time-settext") return TimeSend(f, true);
  if (verb == "children") return Children(f);
  if (verb == "focus") return Focus(f);
  if (verb == "send") return Send(f, false);
  if (verb == "post") return Send(f, true);
  if (verb == "gettext") return "ok\t" + EscapeField(TextOf(ToHwnd(f.at(1))));
  if (verb == "settext") return SetText(f);
  // A missing child is still ok, with the handle 0x0.
  if (verb == "child") return "ok\t" + Hex(GetDlgItem(ToHwnd(f.at(1)), static_cast<int>(ToNumber(f.at(2)))));
  if (verb == "clip-set") return ClipSet(f);
  if (verb == "clip-get") return ClipGet();
  if (verb == "clip-hold") return ClipHold(true);
  if (verb == "clip-release") return ClipHold(false);
  if (verb == "wait-exit") return WaitExit(f);
  if (verb == "screen") return Screen();
  if (verb == "template") return Template(f);
  if (verb == "string") return String(f);
  if (verb == "icons") return Icons(f);
  if (verb == "version") return Version(f);
  if (verb == "probe") return Probe(f);
  if (verb == "ping") return "ok";
  return "err\tunknown request";
}

}  // namespace

// Argument: the name of the Wine virtual desktop that the program under test
// runs on; the driver joins it so that it sees that program's windows.
int wmain(int argc, wchar_t** argv) {
  // Binary mode keeps a line feed from becoming CR LF in the answers and a Ctrl+Z byte from ending
  // the input.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc > 1) {
    // The desktop may still be on its way when the driver starts.
    HDESK desktop = nullptr;
    // Up to 500 tries 20 ms apart, so about 10 seconds.
    for (int tries = 0; !desktop && tries < 500; ++tries) {
      desktop = OpenDesktopW(argv[1], 0, FALSE, GENERIC_ALL);
      if (!desktop) Sleep(20);
    }
    // A thread that already owns a window or hook cannot change its desktop, so this has to come
    // before any request is handled.
    if (!desktop || !SetThreadDesktop(desktop)) {
      std::fputs("err\tno desktop\n", stdout);
      return 1;
    }
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Ends the loop without an answer, as does the end of the input.
    if (line == "quit") break;
    std::string answer;
    try {
      answer = Handle(line);
    } catch (const std::exception& e) {
      // A bad request costs only its own answer; the driver goes on with the next line.
      answer = std::string("err\tbad request: ") + e.what();
    }
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is buffered, and the other side waits for this answer before it sends more.
    // Without the flush both would wait.
    std::fflush(stdout);
  }
  return 0;
}
