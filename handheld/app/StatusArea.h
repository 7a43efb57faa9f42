#pragma once
// CStatusArea (window class "StatusArea"): the line at the bottom of the
// study screen with the session's progress, "right / answered = percent
// (total)", or "Done" when the session has no cards; a status text may
// stand at its right end.

#include <windows.h>

#include <string>

#include "handheld/app/BaseWindow.h"
#include "platform/win32/ScopedHandles.h"

class CStatusArea : public CBaseWindow {
 public:
  static constexpr wchar_t kClassName[] = L"StatusArea";

  CStatusArea() = default;
  ~CStatusArea() override = default;

  using CBaseWindow::Create;
  // Creates the window (the system button-face brush behind it) and reads
  // the dialog base units.
  HWND Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style);

  // A copy of `text`, or none for null.
  void SetStatusText(const wchar_t* text);
  const std::wstring& GetStatusText() const { return m_statusText; }

  // The session's counters, shown at the next paint.
  void SetProgress(int right, int wrong, int total);
  int GetRight() const { return m_right; }
  int GetWrong() const { return m_wrong; }
  int GetTotal() const { return m_total; }

  // The progress line for these counters.
  static std::wstring ProgressLine(int right, int wrong, int total);

  void OnPaint(HDC dc) override;

 private:
  int m_right = 0;
  int m_wrong = 0;
  int m_total = 0;
  std::wstring m_statusText;
  // The device's system font on the VGA screen; null where the stock one is it.
  win32::ScopedFont m_font;
  int m_baseX = 0;
  int m_baseY = 0;
};
