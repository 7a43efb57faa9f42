/*
 * Copies the text the window is given, has the blitter lay it out when the text is set, and draws
 * it on paint; erasing fills the client area with the window's own brush.
 */
#include "handheld/text/EUCTextWnd.h"

#include <cstring>

#include "platform/pocketpc/DebugOutput.h"

CEUCTextWnd::~CEUCTextWnd() = default;

void CEUCTextWnd::SetText(const char* text, RECT* rect, unsigned flags) {
  if (!text) return;
  m_text.assign(text, strnlen(text, kMaxText));
  m_hasText = true;
  // A null rect lays out in an empty rectangle, and nothing is then written back.
  RECT area = rect ? *rect : RECT{0, 0, 0, 0};
  m_blitter.LayoutText(m_text.c_str(), &area, flags);
  if (rect && (flags & kPlaceWriteBottom)) *rect = area;
}

void CEUCTextWnd::OnPaint(HDC dc) {
  pocketpc::DebugOutput(L"CEUCTextWnd::OnPaint()\n");
  if (m_hasText) m_blitter.DrawTextLine(dc);
}

BOOL CEUCTextWnd::OnEraseBkgnd(HDC dc) { return FillWindowBackground(m_hwnd, dc, m_background); }

BOOL FillWindowBackground(HWND hwnd, HDC dc, HBRUSH brush) {
  if (!brush) return FALSE;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  return TRUE;
}
