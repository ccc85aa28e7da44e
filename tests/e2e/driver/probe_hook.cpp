// Loaded into the program under test by a WH_CALLWNDPROC hook. Answers the
// driver's queries about the window that receives the probe message.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "probe.h"

namespace {

HWND ControlOrSelf(HWND window, int id) {
  return id ? GetDlgItem(window, id) : window;
}

std::wstring FontOf(HWND window, int id) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(ControlOrSelf(window, id), WM_GETFONT, 0, 0));
  if (!font) return L"none";
  LOGFONTW lf = {};
  if (!GetObjectW(font, sizeof lf, &lf)) return L"bad";
  std::wostringstream out;
  out << lf.lfFaceName << L'\t' << lf.lfHeight << L'\t' << lf.lfWidth << L'\t'
      << lf.lfWeight << L'\t' << int(lf.lfCharSet) << L'\t' << int(lf.lfQuality)
      << L'\t' << int(lf.lfItalic) << L'\t' << int(lf.lfPitchAndFamily);
  return out.str();
}

// How the caption of `control` (a handle, as the driver writes it) is
// drawn: the face its font asks for, the face of the font file that draws
// it (a substitute's, where one stands in), the caption's length and how
// many of its characters that font has no glyph for (they would show as
// empty boxes).
std::wstring CaptionGlyphsOf(std::wistringstream& args) {
  std::wstring handle;
  args >> handle;
  HWND control = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::wcstoull(handle.c_str(), nullptr, 0)));
  if (!IsWindow(control)) return L"err\tno window";
  const int length = GetWindowTextLengthW(control);
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(control, text.data(), length + 1));
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HDC dc = GetDC(control);
  HGDIOBJ before = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  LOGFONTW asked = {};
  GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof asked, &asked);
  std::wstring face = L"none";
  if (const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr)) {
    std::vector<char> metrics(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
    if (GetOutlineTextMetricsW(dc, size, otm))
      face = reinterpret_cast<const wchar_t*>(metrics.data() + reinterpret_cast<uintptr_t>(otm->otmpFaceName));
  }
  std::vector<WORD> glyphs(text.size() + 1);
  int missing = -1;
  if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR) {
    missing = 0;
    for (size_t i = 0; i < text.size(); ++i) missing += glyphs[i] == 0xFFFF;
  }
  SelectObject(dc, before);
  ReleaseDC(control, dc);
  std::wostringstream out;
  out << asked.lfFaceName << L'\t' << face << L'\t' << text.size() << L'\t' << missing;
  return out.str();
}

std::wstring SystemMenuOf(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return L"none";
  std::wostringstream out;
  const int count = GetMenuItemCount(menu);
  out << count;
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    out << L'\t' << GetMenuItemID(menu, i) << L'\t'
        << ((state & MF_SEPARATOR) ? L"sep" : L"str") << L'\t' << text;
  }
  return out.str();
}

std::wstring DialogRectOf(HWND window, std::wistringstream& args) {
  RECT rect = {};
  args >> rect.left >> rect.top >> rect.right >> rect.bottom;
  MapDialogRect(window, &rect);
  std::wostringstream out;
  out << rect.left << L'\t' << rect.top << L'\t' << rect.right << L'\t' << rect.bottom;
  return out.str();
}

std::wstring SelectionOf(HWND window, int id) {
  DWORD start = 0, end = 0;
  SendMessageW(GetDlgItem(window, id), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  std::wostringstream out;
  out << start << L'\t' << end;
  return out.str();
}

// Whether the window's icons and drag image are the program's icon `id`.
std::wstring IconsOf(HWND window, int id) {
  HICON app = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
  auto same = [&](LRESULT h) { return reinterpret_cast<HICON>(h) == app ? L"app" : h ? L"other" : L"none"; };
  std::wostringstream out;
  out << same(SendMessageW(window, WM_GETICON, ICON_BIG, 0)) << L'\t'
      << same(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)) << L'\t'
      << same(SendMessageW(window, WM_QUERYDRAGICON, 0, 0));
  return out.str();
}

// The file of the module whose code is the window procedure of control
// `id` (the dialog itself for 0): tells whose controls the program's
// activation context gave its windows.
std::wstring WindowCodeOf(HWND window, int id) {
  const auto proc = GetWindowLongPtrW(ControlOrSelf(window, id), GWLP_WNDPROC);
  HMODULE module = nullptr;
  wchar_t path[MAX_PATH] = {};
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(proc), &module) ||
      !GetModuleFileNameW(module, path, MAX_PATH))
    return L"none";
  return path;
}

// WM_COMMAND messages sent to windows of the program's thread since the
// hook came in, by command identifier.
std::map<WORD, int> g_commandsSeen;

// Mean microseconds of `repeat` in-process sends of one message.
double TimeSends(HWND target, UINT msg, WPARAM w, LPARAM l, int repeat) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (int i = 0; i < repeat; ++i) SendMessageW(target, msg, w, l);
  QueryPerformanceCounter(&end);
  return 1e6 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart) / repeat;
}

// Benchmark of a slider step inside the program: WM_HSCROLL from slider
// `sliderId` (a full pass), then a bare WM_SETTEXT of the result that the
// pass left in box `resultId`.
std::wstring TimeStep(HWND window, std::wistringstream& args) {
  int sliderId = 0, resultId = 0, repeat = 1;
  args >> sliderId >> resultId >> repeat;
  HWND slider = GetDlgItem(window, sliderId), result = GetDlgItem(window, resultId);
  const WPARAM code = MAKEWPARAM(TB_THUMBTRACK, SendMessageW(slider, TBM_GETPOS, 0, 0));
  TimeSends(window, WM_HSCROLL, code, reinterpret_cast<LPARAM>(slider), 2);  // warm up
  const double step = TimeSends(window, WM_HSCROLL, code, reinterpret_cast<LPARAM>(slider), repeat);
  std::wstring text(GetWindowTextLengthW(result) + 1, L'\0');
  text.resize(GetWindowTextW(result, text.data(), static_cast<int>(text.size())));
  const double setText = TimeSends(result, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), repeat);
  std::wostringstream out;
  out << step << L'\t' << setText << L'\t' << text.size();
  return out.str();
}

std::wstring Answer(HWND window, const std::wstring& query) {
  std::wistringstream args(query);
  std::wstring verb;
  args >> verb;
  int id = 0;
  if (verb == L"font") { args >> id; return FontOf(window, id); }
  if (verb == L"sysmenu") return SystemMenuOf(window);
  if (verb == L"caption-glyphs") return CaptionGlyphsOf(args);
  if (verb == L"time-step") return TimeStep(window, args);
  if (verb == L"dlgrect") return DialogRectOf(window, args);
  if (verb == L"sel") { args >> id; return SelectionOf(window, id); }
  if (verb == L"icons") { args >> id; return IconsOf(window, id); }
  if (verb == L"window-code") { args >> id; return WindowCodeOf(window, id); }
  if (verb == L"commands") { args >> id; return std::to_wstring(g_commandsSeen[static_cast<WORD>(id)]); }
  if (verb == L"module") {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
  }
  return L"err unknown probe";
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam,
                                                           LPARAM lParam) {
  static const UINT probeMessage = RegisterWindowMessageW(kProbeMessageName);
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_COMMAND) ++g_commandsSeen[LOWORD(call->wParam)];
  if (code == HC_ACTION && call->message == probeMessage) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kProbeMappingName);
    if (mapping) {
      auto* block = static_cast<wchar_t*>(
          MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kProbeUnits * sizeof(wchar_t)));
      if (block) {
        const std::wstring answer = Answer(call->hwnd, block);
        const size_t n = answer.size() < kProbeUnits - 1 ? answer.size() : kProbeUnits - 1;
        std::wmemcpy(block, answer.data(), n);
        block[n] = 0;
        UnmapViewOfFile(block);
      }
      CloseHandle(mapping);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
