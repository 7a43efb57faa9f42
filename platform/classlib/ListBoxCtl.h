#pragma once
// Wrapper of a list box holding strings.

#include <string>

#include "platform/classlib/Control.h"

namespace classlib {

class CListBoxCtl : public CControl {
 public:
  int GetCount() const;
  int GetCurSel() const;  // LB_ERR when nothing is selected
  void SetCurSel(int index);
  std::wstring GetText(int index) const;
  int AddString(const wchar_t* text);
  int InsertString(int index, const wchar_t* text);
  void DeleteString(int index);
  void ResetContent();
  // Reserves room for `count` lines of `bytes` in all, before a long fill.
  void InitStorage(int count, size_t bytes);
  void SetRedraw(bool redraw);
};

}  // namespace classlib
