/*
 * Draws one row of glyphs through a font inside a clip region inset by the dialog frame, and
 * scrolls it sideways by dragging. The scroll offset always lies between a minimum derived from
 * the row and client widths and 0. SetText, SetFont, OnSize and CreateDisplay recompute that
 * minimum and bring the offset back within it. Derived displays change only DrawRowText; the clip
 * handling and background stay here.
 */
#include "handheld/ink/JpnDisplay.h"

#include <algorithm>
#include <cstdlib>

#include "handheld/ink/DrawAreaLayout.h"
#include "platform/pocketpc/DeviceScreen.h"

CJpnDisplay::CJpnDisplay(CGlyphFont* font, int align, int markHeight)
    : m_font(font), m_align(align), m_markHeight(markHeight) {}

CJpnDisplay::~CJpnDisplay() = default;

void CJpnDisplay::CreateDisplay(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                                HBRUSH background) {
  // The brush is stored before Create, so an erase during creation already sees it.
  m_background = background;
  if (background) {
    Create(x, y, width, height, parent, instance, style, kClassName, nullptr, background);
  } else {
    Create(x, y, width, height, parent, instance, style, kClassName);
  }
  RebuildClip();
  RecomputeMinScroll();
}

SIZE CJpnDisplay::ClientSize() const {
  RECT client = {0, 0, 0, 0};
  // Before the window exists, the size is 0 x 0.
  if (m_hwnd) GetClientRect(m_hwnd, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

void CJpnDisplay::RebuildClip() {
  const SIZE size = ClientSize();
  const int fx = pocketpc::SystemMetric(SM_CXDLGFRAME), fy = pocketpc::SystemMetric(SM_CYDLGFRAME);
  // Never inverted: a window smaller than its frame clips everything.
  const int right = std::max(fx, int(size.cx) - fx), bottom = std::max(fy, int(size.cy) - fy);
  // For example, a width of 240 with a frame of 3 clips columns 3 to 237.
  m_clip.Reset(CreateRectRgn(fx, fy, right, bottom));
}

void CJpnDisplay::RecomputeMinScroll() {
  if (!m_font) {
    m_minScrollOffset = 0;
    return;
  }
  int usable = ClientSize().cx;
  if (m_border) usable -= 2 * pocketpc::SystemMetric(SM_CXDLGFRAME);
  // A row that fits gives 0, so no scrolling. In the tests, a 267-pixel row with a 3-pixel frame
  // gives 234 - 267 = -33.
  m_minScrollOffset = std::min(0, usable - m_font->GetRowWidth(m_text));
}

void CJpnDisplay::ClampScroll() { m_scrollOffset = std::clamp(m_scrollOffset, m_minScrollOffset, 0); }

void CJpnDisplay::SetText(const GlyphRow& text) {
  m_text.assign(text.begin(), text.end());
  m_scrollOffset = 0;
  m_lastDragX = -1;
  RecomputeMinScroll();
}

void CJpnDisplay::SetFont(CGlyphFont* font) {
  m_font = font;
  RecomputeMinScroll();
  // A new font can change the row's width, so the old offset may fall outside the new range.
  ClampScroll();
}

int CJpnDisplay::RowAlignment() const {
  // Only a centred row that is too wide is switched to left alignment; every other alignment is
  // kept as it is.
  return m_align == TEXT_ALIGN_CENTER && m_minScrollOffset < 0 ? TEXT_ALIGN_LEFT : m_align;
}

void CJpnDisplay::DrawRowText(HDC dc, const RECT& client) {
  m_font->DrawRowEx(dc, 0, 0, client.right, client.bottom, m_text, RowAlignment(), m_scrollOffset, -1, -1);
}

void CJpnDisplay::OnPaint(HDC dc) {
  CBaseWindow::OnPaint(dc);
  if (!m_shown || !m_font) return;
  const SIZE size = ClientSize();
  const RECT client = {0, 0, size.cx, size.cy};
  win32::ScopedSelect pen(dc, GetStockObject(BLACK_PEN));
  // Keep whatever clip the paint cycle set and put it back afterwards.
  win32::ScopedRegion previous(CreateRectRgn(0, 0, 0, 0));
  // GetClipRgn returns 1 only when the DC has a clip, and 0 when it has none. In that case the
  // clip is removed afterwards rather than the empty region being selected.
  const bool hadClip = GetClipRgn(dc, previous.Get()) == 1;
  SelectClipRgn(dc, m_clip.Get());
  DrawRowText(dc, client);
  SelectClipRgn(dc, hadClip ? previous.Get() : nullptr);
}

BOOL CJpnDisplay::OnEraseBkgnd(HDC dc) {
  // A 240-pixel pattern brush ends at the right edge, as on the canvas.
  const SIZE size = ClientSize();
  // The origin is set before the early return, so that the class brush's default erase is also
  // aligned.
  SetBrushOrgEx(dc, PatternOriginX(size.cx), 0, nullptr);
  if (!m_background) return FALSE;
  // The window class keeps the brush of the first display registered, so a
  // display given its own brush paints with it itself.
  const RECT client = {0, 0, size.cx, size.cy};
  FillRect(dc, &client, m_background);
  return TRUE;
}

void CJpnDisplay::OnSize(int left, int top, int right, int bottom) {
  CBaseWindow::OnSize(left, top, right, bottom);
  RebuildClip();
  RecomputeMinScroll();
  // The offset is only raised here: a wider window lifts the minimum towards 0, and the offset
  // follows it.
  if (m_scrollOffset < m_minScrollOffset) m_scrollOffset = m_minScrollOffset;
}

bool CJpnDisplay::PassNavigationKey(WPARAM key, LPARAM lParam) {
  if (key != VK_TAB && key != VK_UP && key != VK_DOWN) return false;
  SendMessageW(m_parent, WM_KEYDOWN, key, lParam);
  return true;
}

BOOL CJpnDisplay::OnKeyDown(WPARAM wParam, LPARAM lParam) { return PassNavigationKey(wParam, lParam); }

void CJpnDisplay::OnMouseMove(WPARAM keys, int x, int y) {
  (void)y;
  if (!m_font || !m_shown || !(keys & MK_LBUTTON)) return;
  // The first move after SetText only records where the drag began, because -1 marks that no
  // position is known yet.
  if (m_lastDragX == -1) {
    m_lastDragX = x;
    return;
  }
  const int delta = x - m_lastDragX;
  m_lastDragX = x;
  m_dragTotal += std::abs(delta);
  const int before = m_scrollOffset;
  m_scrollOffset += delta;
  ClampScroll();
  // For example, moves 40, 38, 39 sum to 3, which does not pass the threshold, so nothing is
  // repainted, although the offset has already moved by -1. Only the area inside the frame is
  // invalidated.
  if (m_dragTotal > kDragThreshold && m_scrollOffset != before) {
    const SIZE size = ClientSize();
    const int fx = pocketpc::SystemMetric(SM_CXDLGFRAME), fy = pocketpc::SystemMetric(SM_CYDLGFRAME);
    RECT inside = {fx, fy, size.cx - fx, size.cy - fy};
    InvalidateRect(m_hwnd, &inside, TRUE);
  }
}

void CJpnDisplay::OnDestroy() {
  CBaseWindow::OnDestroy();
  // The clip region is released together with the window; CreateDisplay or OnSize builds a new
  // one.
  m_clip.Reset();
}
