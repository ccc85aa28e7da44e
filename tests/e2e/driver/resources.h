// Reading another executable's resources as data: dialog templates, string
// resources, icon groups and the version resource.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TemplateItem {
  DWORD helpId, exStyle, style;
  short x, y, cx, cy;
  DWORD id;
  std::wstring windowClass, text;  // ordinal classes by name; ordinals as "#n"
  WORD extraBytes;
};

struct DialogTemplate {
  WORD version, signature;
  DWORD helpId, exStyle, style;
  short x, y, cx, cy;
  std::wstring menu, windowClass, title;
  WORD pointSize, weight;
  BYTE italic, charset;
  std::wstring face;
  std::vector<TemplateItem> items;
};

// False when the module has no extended template of that number.
bool ReadDialogTemplate(HMODULE module, WORD id, DialogTemplate* out);

// Each icon group's number, and per group: width, height, colour count, bits.
std::vector<std::wstring> DescribeIconGroups(HMODULE module);
