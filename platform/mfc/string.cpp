// Text strings, the modules' resource tables and the string table's message formatting.
#include <algorithm>
#include <cstring>

#include "platform/mfc/afxwin.h"

namespace {

constexpr AfxStringResource kLibraryStrings[] = {
    {AFX_IDP_PARSE_STRING_SIZE, "String out of range (%1)"},
};

const char* FindString(UINT id) {
  for (const AfxResourceTable* t = &AfxGetModuleResources(); t != nullptr; t = t->base)
    for (const AfxStringResource& s : t->strings)
      if (s.id == id) return s.text;
  for (const AfxStringResource& s : kLibraryStrings)
    if (s.id == id) return s.text;
  return nullptr;
}

void FormatStrings(CString& out, UINT id, LPCSTR s1, LPCSTR s2) {
  out.Empty();
  const char* format = FindString(id);
  if (format == nullptr) return;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      const char* arg = p[1] == '1' ? s1 : s2;
      out += arg != nullptr ? arg : "";
      ++p;
      continue;
    }
    out += *p;
  }
}

}  // namespace

// A module that defines no resources of its own has none.
__attribute__((weak)) const AfxResourceTable& AfxGetModuleResources() {
  static const AfxResourceTable kNone = {{}, {}, nullptr};
  return kNone;
}

const DialogTemplate* AfxFindDialogTemplate(UINT id) {
  for (const AfxResourceTable* t = &AfxGetModuleResources(); t != nullptr; t = t->base)
    for (const DialogTemplate& d : t->dialogs)
      if (d.id == id) return &d;
  return nullptr;
}

std::span<const MenuItemDef> AfxFindMenu(UINT id) {
  for (const AfxResourceTable* t = &AfxGetModuleResources(); t != nullptr; t = t->base)
    for (const AfxMenuResource& m : t->menus)
      if (m.id == id) return m.menu;
  return {};
}

void AfxFormatString1(CString& out, UINT id, LPCSTR s1) { FormatStrings(out, id, s1, nullptr); }
void AfxFormatString2(CString& out, UINT id, LPCSTR s1, LPCSTR s2) { FormatStrings(out, id, s1, s2); }

int CString::CompareNoCase(LPCSTR other) const {
  auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : static_cast<int>(c); };
  const unsigned char* a = reinterpret_cast<const unsigned char*>(s_.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(other != nullptr ? other : "");
  for (;; ++a, ++b) {
    const int d = fold(*a) - fold(*b);
    if (d != 0 || *a == '\0') return d;
  }
}

LPSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) s_.resize(static_cast<std::size_t>(minLength));
  return s_.data();
}

void CString::ReleaseBuffer(int newLength) {
  const std::size_t n = newLength < 0 ? std::strlen(s_.c_str()) : static_cast<std::size_t>(newLength);
  s_.resize(std::min(n, s_.size()));
}

BOOL CString::LoadString(UINT id) {
  const char* text = FindString(id);
  s_ = text != nullptr ? text : "";
  return text != nullptr ? TRUE : FALSE;
}
