#pragma once
// CBMPTextWindow: the picture window with one line of text placed at a
// relative point over the picture (the score line over the score picture).

#include <windows.h>

#include <optional>
#include <string>

#include "handheld/ink/BMPWindow.h"

class CBMPTextWindow : public CBMPWindow {
 public:
  static constexpr size_t kMaxText = 1000;  // characters; a longer text leaves the window without one

  CBMPTextWindow(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                 LPCWSTR className, HBRUSH background);
  ~CBMPTextWindow() override;

  void LayoutPicture() override;
  // Nothing for a null text. (rx, ry): fractions of the client width and
  // height; anchor: kAnchor* flags of PictureLayout.h.
  virtual void SetText(const wchar_t* text, float rx, float ry, int anchor);  // slot 35
  virtual void SetTextColor(COLORREF colour);                                 // slot 36

  bool HasText() const { return m_text.has_value(); }
  const std::wstring& GetText() const { return *m_text; }
  const RECT& GetTextRect() const { return m_textRect; }
  COLORREF GetTextColor() const { return m_textColor; }

  void OnPaint(HDC dc) override;

 private:
  static constexpr UINT kTextFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;

  std::optional<std::wstring> m_text;
  float m_rx = 0;
  float m_ry = 0;
  RECT m_textRect = {0, 0, 0, 0};
  COLORREF m_textColor;
  int m_anchor = 0;
};
