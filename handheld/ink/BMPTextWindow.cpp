/*
 * Draws one line of text over a CBMPWindow picture. SetText stores the text and its relative place
 * and marks the layout stale. The LayoutPicture override measures the text and places it with
 * PlaceText in the client area. OnPaint draws the picture, whose DrawPicture runs that override
 * when the layout is stale, then draws the text transparently in the stored colour.
 */
#include "handheld/ink/BMPTextWindow.h"

#include <cwchar>

CBMPTextWindow::CBMPTextWindow(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                               LPCWSTR className, HBRUSH background)
    : CBMPWindow(background), m_textColor(GetSysColor(COLOR_WINDOWTEXT)) {
  CreatePictureWindow(x, y, width, height, parent, instance, style, className, background);
}

CBMPTextWindow::~CBMPTextWindow() = default;

void CBMPTextWindow::SetText(const wchar_t* text, float rx, float ry, int anchor) {
  if (!text) return;
  // The old text is dropped before the length check, so a text over kMaxText leaves the window
  // with none; a null text returned above and keeps the old one.
  m_text.reset();
  m_layoutNeeded = TRUE;
  if (std::wcslen(text) > kMaxText) return;
  m_text = text;
  m_rx = rx;
  m_ry = ry;
  m_anchor = anchor;
}

void CBMPTextWindow::SetTextColor(COLORREF colour) { m_textColor = colour; }

void CBMPTextWindow::LayoutPicture() {
  CBMPWindow::LayoutPicture();
  if (!m_text || !m_hwnd) return;
  // With DT_CALCRECT the call only measures: it widens the empty rectangle to the text's width and
  // height and draws nothing.
  win32::ScopedWindowDC dc(m_hwnd);
  RECT measure = {0, 0, 0, 0};
  ::DrawTextW(dc.Get(), m_text->c_str(), int(m_text->size()), &measure, kTextFormat | DT_CALCRECT);
  const SIZE size = ClientSize();
  const TextBox box = PlaceText(m_rx, m_ry, m_anchor, size.cx, size.cy, measure.right - measure.left,
                                measure.bottom - measure.top);
  m_textRect = {box.left, box.top, box.right, box.bottom};
}

void CBMPTextWindow::OnPaint(HDC dc) {
  // The picture first (it lays the window out when needed), then the text over it.
  CBMPWindow::OnPaint(dc);
  if (!m_text) return;
  const COLORREF oldColour = ::SetTextColor(dc, m_textColor);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // A copy, since DrawTextW takes a writable rectangle and m_textRect must keep the layout.
  RECT box = m_textRect;
  ::DrawTextW(dc, m_text->c_str(), int(m_text->size()), &box, kTextFormat | DT_NOCLIP);
  // The colour and mode are put back so later drawing on this DC is not affected.
  SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldColour);
}
