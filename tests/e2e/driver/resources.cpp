/*
 * Decodes dialog templates and icon groups straight from a module's resource bytes, without
 * creating a window or an icon. The bytes are found by type and name, then a cursor walks over
 * them and copies each value out. Every read moves the cursor on, so fields must be read in their
 * stored order, including those whose values are dropped. The cursor knows no end and relies on
 * the counts and terminators in the data.
 */
#include "resources.h"

#include <sstream>

namespace {

class Reader {
 public:
  explicit Reader(const BYTE* p) : p_(p), start_(p) {}
  WORD Word() { WORD v; memcpy(&v, p_, 2); p_ += 2; return v; }
  DWORD Dword() { DWORD v; memcpy(&v, p_, 4); p_ += 4; return v; }
  short Short() { return static_cast<short>(Word()); }
  BYTE Byte() { return *p_++; }
  std::wstring String() {
    std::wstring s;
    for (WORD c; (c = Word()) != 0;) s += static_cast<wchar_t>(c);
    return s;
  }
  // A name or an ordinal; ordinals of the predefined classes by name.
  std::wstring NameOrOrdinal(bool isClass) {
    // Peeks without moving on, because a word that is neither 0 nor 0xFFFF is already the first
    // character and String() must read it again.
    WORD first;
    memcpy(&first, p_, 2);
    if (first == 0) { p_ += 2; return L""; }
    if (first != 0xFFFF) return String();
    p_ += 2;
    const WORD ordinal = Word();
    static const wchar_t* const kClasses[] = {L"Button", L"Edit", L"Static",
                                              L"ListBox", L"ScrollBar", L"ComboBox"};
    // A class ordinal of 0x82 picks index 2, "Static"; an ordinal 128 in a text field becomes
    // "#128".
    if (isClass && ordinal >= 0x80 && ordinal <= 0x85) return kClasses[ordinal - 0x80];
    return L"#" + std::to_wstring(ordinal);
  }
  // Aligns the offset from the start of the resource, not the address: offset 26 moves on to 28,
  // and 28 stays.
  void AlignDword() {
    while ((p_ - start_) % 4) ++p_;
  }
  void Skip(size_t n) { p_ += n; }

 private:
  const BYTE* p_;
  const BYTE* start_;
};

const BYTE* LoadResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  // Nothing is released here: the pointer leads into the loaded module and holds only while that
  // stays loaded.
  return loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
}

}  // namespace

bool ReadDialogTemplate(HMODULE module, WORD id, DialogTemplate* out) {
  const BYTE* bytes = LoadResourceBytes(module, RT_DIALOG, MAKEINTRESOURCEW(id));
  if (!bytes) return false;
  Reader r(bytes);
  DialogTemplate& t = *out;
  t.version = r.Word();
  t.signature = r.Word();
  // These two values mark an extended template; the older form has another layout, which the reads
  // below would misinterpret. By now both fields of *out have been overwritten.
  if (t.version != 1 || t.signature != 0xFFFF) return false;
  t.helpId = r.Dword();
  t.exStyle = r.Dword();
  t.style = r.Dword();
  const WORD count = r.Word();
  t.x = r.Short(); t.y = r.Short(); t.cx = r.Short(); t.cy = r.Short();
  t.menu = r.NameOrOrdinal(false);
  t.windowClass = r.NameOrOrdinal(false);
  t.title = r.String();
  t.pointSize = t.weight = 0;
  t.italic = t.charset = 0;
  // The font fields are stored only if the style asks for them; reading them regardless would
  // shift every item.
  if (t.style & (DS_SETFONT | DS_SHELLFONT)) {
    t.pointSize = r.Word();
    t.weight = r.Word();
    t.italic = r.Byte();
    t.charset = r.Byte();
    t.face = r.String();
  }
  t.items.clear();
  for (WORD i = 0; i < count; ++i) {
    r.AlignDword();
    TemplateItem item;
    item.helpId = r.Dword();
    item.exStyle = r.Dword();
    item.style = r.Dword();
    item.x = r.Short(); item.y = r.Short(); item.cx = r.Short(); item.cy = r.Short();
    item.id = r.Dword();
    item.windowClass = r.NameOrOrdinal(true);
    item.text = r.NameOrOrdinal(false);
    item.extraBytes = r.Word();
    // The creation data must be stepped over, or the next item would be read from the middle of
    // it.
    r.Skip(item.extraBytes);
    t.items.push_back(item);
  }
  return true;
}

namespace {

BOOL CALLBACK DescribeIconGroup(HMODULE m, LPCWSTR, LPWSTR name, LONG_PTR param) {
  auto* out = reinterpret_cast<std::vector<std::wstring>*>(param);
  std::wostringstream line;
  if (IS_INTRESOURCE(name)) line << reinterpret_cast<ULONG_PTR>(name);
  else line << name;
  const BYTE* bytes = LoadResourceBytes(m, RT_GROUP_ICON, name);
  if (bytes) {
    Reader r(bytes);
    r.Word();
    r.Word();
    const WORD count = r.Word();
    line << L'\t' << count;
    for (WORD i = 0; i < count; ++i) {
      const int w = r.Byte(), h = r.Byte(), colours = r.Byte();
      r.Byte();
      r.Word();  // planes
      const int bits = r.Word();
      r.Dword();
      r.Word();  // icon resource id
      // A stored width or height of 0 means 256, as the byte cannot hold it. A 32 by 32 image with
      // 16 colours and 4 bits gives "32x32x16x4".
      line << L'\t' << (w ? w : 256) << L'x' << (h ? h : 256) << L'x' << colours << L'x' << bits;
    }
  }
  out->push_back(line.str());
  // TRUE keeps the enumeration going to the next group.
  return TRUE;
}

}  // namespace

std::vector<std::wstring> DescribeIconGroups(HMODULE module) {
  std::vector<std::wstring> groups;
  EnumResourceNamesW(module, RT_GROUP_ICON, DescribeIconGroup,
                     reinterpret_cast<LONG_PTR>(&groups));
  return groups;
}
