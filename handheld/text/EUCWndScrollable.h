#pragma once
// CEUCWndScrollable: a window with a vertical scroll bar holding a
// CEUCTextWnd as tall as its text and sliding it up and down. Up and Down
// page through the text; a tap or a drag on the scroll bar moves it too.

#include <windows.h>

#include "handheld/app/BaseWindow.h"
#include "handheld/text/EUCTextWnd.h"

class CEUCWndScrollable : public CBaseWindow {
 public:
  static constexpr wchar_t kClassName[] = L"EUCWNDSCROLLABLE";

  CEUCWndScrollable() = default;
  ~CEUCWndScrollable() override;  // 31

  virtual void ScrollToTop();                                                                  // 32
  virtual void SetText(const char* text, BOOL redraw);                                         // 33
  virtual void SetFont(CGlyphFont* font);                                                      // 34
  virtual HWND Init(int x, int y, int width, int height, HWND parent, HINSTANCE instance, LPCWSTR className,
                    WNDPROC procedure, HBRUSH background, DWORD extendedStyle);                // 35
  virtual HWND CreateWithTextWindow(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                    CGlyphFont* font, HBRUSH background, LPCWSTR className);   // 36

  void Redraw() override;
  void OnPaint(HDC dc) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnSize(int left, int top, int right, int bottom) override;
  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  BOOL OnVScroll(int code, int position) override;
  // Inside the full-text dialog the dialog manager would take Up and Down
  // for moving between controls; the view asks for them.
  LRESULT OnGetDlgCode() override;

  CEUCTextWnd& GetTextWindow() { return m_inner; }
  int GetScrollPosition() const;

 private:
  // The inner window follows the scroll position.
  void FollowScrollBar();
  int LineStep() const;

  CEUCTextWnd m_inner;
  HBRUSH m_background = nullptr;  // not owned
};
