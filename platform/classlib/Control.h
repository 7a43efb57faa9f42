#pragma once
// The common part of the control wrappers: the control's window, bound to
// a dialog item when the dialog is initialised.

#include <windows.h>

namespace classlib {

class CControl {
 public:
  virtual ~CControl() = default;
  void Attach(HWND hwnd) { m_hWnd = hwnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  void SetFont(HFONT font, bool redraw = true) {
    SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  }
  void SetFocus() { ::SetFocus(m_hWnd); }

 protected:
  HWND m_hWnd = nullptr;
};

}  // namespace classlib
