#pragma once
// CEUCTextWnd (window class "EUCTextWindow"): a window that owns a copy of
// an EUC text and a blitter, and paints the laid-out words.

#include <windows.h>

#include <string>

#include "handheld/app/BaseWindow.h"
#include "handheld/text/EUCTextBlitter.h"

class CEUCTextWnd : public CBaseWindow {
 public:
  static constexpr wchar_t kClassName[] = L"EUCTextWindow";
  static constexpr size_t kMaxText = 2047;  // bytes, without the NUL

  CEUCTextWnd() = default;
  ~CEUCTextWnd() override;  // 31

  void SetFont(CGlyphFont* font) { m_blitter.SetFont(font); }
  // Keeps a copy of at most 2047 bytes of `text` and lays it out in a copy
  // of `rect`; with flag 2 `rect` receives the laid-out rectangle. Nothing
  // for a null text.
  void SetText(const char* text, RECT* rect, unsigned flags);
  bool HasText() const { return m_hasText; }
  const std::string& GetText() const { return m_text; }
  const CEUCTextBlitter& GetBlitter() const { return m_blitter; }

  // The window class keeps the brush of the first window registered, so a
  // window given its own background paints with it itself.
  void SetBackground(HBRUSH background) { m_background = background; }
  void OnPaint(HDC dc) override;
  BOOL OnEraseBkgnd(HDC dc) override;

 private:
  HBRUSH m_background = nullptr;  // not owned
  std::string m_text;
  bool m_hasText = false;
  CEUCTextBlitter m_blitter;
};

// Fills the window's client area with `brush`; FALSE (default erasing) without one.
BOOL FillWindowBackground(HWND hwnd, HDC dc, HBRUSH brush);
