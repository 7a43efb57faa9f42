/*
 * Keeps an optional copy of a string and draws it after the base surface paints: black, centred
 * and word-wrapped inside fixed side and top margins, with the device context's text colour and
 * background mode put back afterwards.
 */
#include "handheld/ink/DrawAreaWithText.h"

CDrawAreaWithText::CDrawAreaWithText(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                     HBRUSH background)
    : CDrawArea(L"DrawAreaWithText", x, y, width, height, parent, instance, background) {}

void CDrawAreaWithText::SetText(const wchar_t* text) {
  if (text) {
    text_ = std::wstring(text);
  } else {
    // Clearing the text makes OnPaint stop after the base surface.
    text_.reset();
  }
}

void CDrawAreaWithText::OnPaint(HDC dc) {
  CDrawArea::OnPaint(dc);
  if (!text_) return;
  const SIZE size = ClientSize();
  // There is no bottom margin, so long text may wrap down to the client's bottom edge.
  RECT area = {kTextSideMargin, kTextTopMargin, size.cx - kTextSideMargin, size.cy};
  const COLORREF oldColor = SetTextColor(dc, RGB(0, 0, 0));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text_->c_str(), static_cast<int>(text_->size()), &area, DT_CENTER | DT_WORDBREAK);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColor);
}
