/*
 * Hosts the text window as a child as tall as its laid-out text and slides it vertically under a
 * scroll bar whose range ends at the text's bottom and whose page is the view's height.
 * CreateWithTextWindow must run first: it creates this window, then the child narrowed by the
 * bar's width. SetText lays the text out through the child and sets the bar. Keys and bar requests
 * set the bar's position, and FollowScrollBar then moves the child's rectangle to minus that
 * position.
 */
#include "handheld/text/EUCWndScrollable.h"

#include <algorithm>
#include <string>

#include "platform/pocketpc/DebugOutput.h"

namespace {

// A zeroed SCROLLINFO with size and mask filled in, as every scroll-bar call here needs.
SCROLLINFO ScrollInfo(UINT mask) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = mask;
  return info;
}

}  // namespace

CEUCWndScrollable::~CEUCWndScrollable() = default;

HWND CEUCWndScrollable::Init(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                             LPCWSTR className, WNDPROC procedure, HBRUSH background, DWORD extendedStyle) {
  pocketpc::DebugOutput(L"CEUCWndScrollable::Init\n");
  return CBaseWindow::Create(x, y, width, height, parent, instance, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN,
                             className, procedure, background, extendedStyle);
}

HWND CEUCWndScrollable::CreateWithTextWindow(int x, int y, int width, int height, HWND parent,
                                             HINSTANCE instance, CGlyphFont* font, HBRUSH background,
                                             LPCWSTR className) {
  // A null brush falls back to the stock white brush, which both windows then erase with.
  if (!background) background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  m_background = background;
  if (!Init(x, y, width, height, parent, instance, className, nullptr, background, 0)) return nullptr;
  // The child is narrower by the scroll bar's width, so its right edge meets the bar.
  m_inner.Create(0, 0, width - GetSystemMetrics(SM_CXVSCROLL), height, m_hwnd, instance, WS_CHILD | WS_TABSTOP,
                 CEUCTextWnd::kClassName, nullptr, background);
  m_inner.SetBorder(FALSE);
  m_inner.SetBackground(background);
  m_inner.SetFont(font);
  return m_hwnd;
}

void CEUCWndScrollable::SetFont(CGlyphFont* font) { m_inner.SetFont(font); }

void CEUCWndScrollable::SetText(const char* text, BOOL redraw) {
  // kPlaceWriteBottom turns laidOut.bottom into the text's bottom, which becomes the scroll range.
  RECT laidOut = m_rect;
  m_inner.SetText(text, &laidOut, kPlaceStorePositions | kPlaceWriteBottom);
  // The bar stays (disabled) for a short text, so the width the text was
  // laid out for holds.
  SCROLLINFO info = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL);
  info.nMin = 0;
  info.nMax = laidOut.bottom;
  // The page is the view's height, clamped at zero; e.g. text ending at 500 in a 200-high view
  // lets the thumb reach 301 (500 - 200 + 1).
  info.nPage = static_cast<UINT>(std::max(0L, m_rect.bottom - m_rect.top));
  info.nPos = 0;
  SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
  m_inner.SetRect(laidOut);
  if (redraw) Redraw();
}

int CEUCWndScrollable::GetScrollPosition() const {
  SCROLLINFO info = ScrollInfo(SIF_POS);
  GetScrollInfo(m_hwnd, SB_VERT, &info);
  return info.nPos;
}

void CEUCWndScrollable::ScrollToTop() {
  // The SB_ENDSCROLL message reaches OnVScroll, whose default case keeps the position and moves
  // the text to it.
  SetScrollPos(m_hwnd, SB_VERT, 0, TRUE);
  SendMessageW(m_hwnd, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

void CEUCWndScrollable::OnSize(int left, int top, int right, int bottom) {
  pocketpc::DebugOutput(L"CEUCWndScrollable::OnSize\n");
  CBaseWindow::OnSize(left, top, right, bottom);
  RECT own = {0, 0, 0, 0}, inner = {0, 0, 0, 0};
  GetClientRect(m_hwnd, &own);
  if (m_inner.GetHwnd()) GetClientRect(m_inner.GetHwnd(), &inner);
  if (m_inner.HasText() && inner.right != own.right) {
    // A new width (the screen turned) wraps the text again, so that no line
    // runs past the right edge.
    const std::string text = m_inner.GetText();
    // The string is copied first because SetText reassigns the child's string, which GetText's
    // reference points into.
    SetText(text.c_str(), TRUE);
    return;
  }
  SCROLLINFO info = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL);
  info.nMin = 0;
  info.nMax = inner.bottom;
  info.nPage = static_cast<UINT>(own.bottom);
  SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
  // The child moves up by the scroll position, so the visible part matches the bar.
  if (m_inner.GetHwnd()) MoveWindow(m_inner.GetHwnd(), 0, -GetScrollPosition(), inner.right, inner.bottom, TRUE);
}

BOOL CEUCWndScrollable::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (wParam != VK_UP && wParam != VK_DOWN) return FALSE;
  SCROLLINFO info = ScrollInfo(SIF_ALL);
  GetScrollInfo(m_hwnd, SB_VERT, &info);
  int position = info.nPos;
  const int page = static_cast<int>(info.nPage);
  // Up and Down move a whole page, and only when not already at that end of the range; e.g. page
  // 200 at position 100 asks for -100 on Up.
  if (wParam == VK_UP && info.nPos > info.nMin) position -= page;
  if (wParam == VK_DOWN && info.nPos < info.nMax) position += page;
  SetScrollPos(m_hwnd, SB_VERT, position, TRUE);  // the platform keeps it in range
  SendMessageW(m_hwnd, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  return TRUE;
}

LRESULT CEUCWndScrollable::OnGetDlgCode() { return DLGC_WANTARROWS; }

int CEUCWndScrollable::LineStep() const {
  // One line of the view's text: the taller of a glyph and a line of the
  // platform's text.
  HDC screen = GetDC(nullptr);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  ReleaseDC(nullptr, screen);
  CGlyphFont* font = m_inner.GetBlitter().GetFont();
  // At least 1, so a line step always moves; without a font only the platform text counts, e.g.
  // text 14 and glyph 16 give 16.
  return std::max<int>(1, std::max<int>(metrics.tmHeight, font ? font->GetHeight() : 0));
}

BOOL CEUCWndScrollable::OnVScroll(int code, int position) {
  // Requests of the scroll bar itself move the text too: a learner expects
  // the text to follow the bar.
  SCROLLINFO info = ScrollInfo(SIF_ALL);
  GetScrollInfo(m_hwnd, SB_VERT, &info);
  int target = info.nPos;
  switch (code) {
    case SB_LINEUP: target -= LineStep(); break;
    case SB_LINEDOWN: target += LineStep(); break;
    case SB_PAGEUP: target -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: target += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK: target = info.nTrackPos; break;  // 32 bits while the thumb is dragged
    case SB_THUMBPOSITION: target = position; break;
    case SB_TOP: target = info.nMin; break;
    case SB_BOTTOM: target = info.nMax; break;
    default: break;  // SB_ENDSCROLL: the position already set stays
  }
  // FollowScrollBar runs even when the target is unchanged, so SB_ENDSCROLL moves the text to a
  // position set directly on the bar.
  if (target != info.nPos) SetScrollPos(m_hwnd, SB_VERT, target, TRUE);
  FollowScrollBar();
  return TRUE;
}

void CEUCWndScrollable::FollowScrollBar() {
  SCROLLINFO info = ScrollInfo(SIF_POS | SIF_RANGE);
  GetScrollInfo(m_hwnd, SB_VERT, &info);
  RECT inner = m_inner.GetRect();
  // The child spans -pos to nMax - pos; e.g. range 0..500 at position 120 puts its top at -120 and
  // bottom at 380.
  inner.top = -info.nPos;
  inner.bottom = info.nMax - info.nPos;
  m_inner.SetRect(inner);
  // Moved without repainting, so the part of the text that comes into view
  // is painted here.
  if (m_inner.GetHwnd()) InvalidateRect(m_inner.GetHwnd(), nullptr, TRUE);
}

void CEUCWndScrollable::Redraw() {
  RECT area = {0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
  InvalidateRect(m_hwnd, &area, TRUE);
}

void CEUCWndScrollable::OnPaint(HDC dc) {
  (void)dc;
  pocketpc::DebugOutput(L"CEUCWndScrollable::OnPaint()\n");
}

BOOL CEUCWndScrollable::OnEraseBkgnd(HDC dc) { return FillWindowBackground(m_hwnd, dc, m_background); }
