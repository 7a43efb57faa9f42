#include "handheld/ink/DrawArea.h"

#include "handheld/ink/DrawAreaLayout.h"

namespace {
constexpr wchar_t kClassName[] = L"DrawArea";
}

CDrawArea::CDrawArea(int x, int y, int width, int height, HWND parent, HINSTANCE instance, HBRUSH background)
    : CDrawArea(kClassName, x, y, width, height, parent, instance, background) {}

CDrawArea::CDrawArea(LPCWSTR className, int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                     HBRUSH background)
    : background_(background) {
  Create(x, y, width, height, parent, instance, WS_CHILD, className, DrawAreaProc,
         background ? background : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  defaultPen_.Reset(CreatePen(PS_SOLID, kPenWidth, GetSysColor(COLOR_WINDOWTEXT)));
  currentPen_ = defaultPen_.Get();
  RebuildClip();
  ink_.Clear();
}

CDrawArea::~CDrawArea() = default;

SIZE CDrawArea::ClientSize() const {
  RECT client = {0, 0, 0, 0};
  if (m_hwnd) GetClientRect(m_hwnd, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

void CDrawArea::RebuildClip() {
  const SIZE size = ClientSize();
  const ClipBounds clip = DrawAreaClip(size.cx, size.cy, m_border != FALSE);
  clip_.Reset(CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom));
}

void CDrawArea::SetStrokeColor(size_t index, COLORREF color) {
  if (!ink_.SetColor(index, color)) return;
  if (m_hwnd) InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CDrawArea::SetDrawPen(HPEN pen) { currentPen_ = pen ? pen : defaultPen_.Get(); }

void CDrawArea::Clear() {
  ink_.Clear();
  EndStroke();
  if (m_hwnd) InvalidateRect(m_hwnd, nullptr, TRUE);
}

void CDrawArea::Undo() {
  ink_.RemoveLast();
  EndStroke();
  if (m_hwnd) InvalidateRect(m_hwnd, nullptr, TRUE);
}

void CDrawArea::Redraw() {
  if (!m_hwnd) return;
  InvalidateRect(m_hwnd, nullptr, TRUE);
  UpdateWindow(m_hwnd);
}

void CDrawArea::PaintStrokes(HDC dc) {
  SelectClipRgn(dc, clip_.Get());
  std::vector<POINT> points;
  for (size_t i = 0; i < ink_.Count(); ++i) {
    const CInkStrokes::Stroke& stroke = ink_.At(i);
    if (stroke.size() < 2) continue;  // a tap leaves no ink
    points.clear();
    for (const StrokePoint& p : stroke) points.push_back(POINT{p.x, p.y});
    // The stroke being drawn keeps the live pen through a repaint; it has
    // no colour of its own until it ends.
    const bool live = stroking_ && i + 1 == ink_.Count();
    win32::ScopedPen pen(live ? nullptr : CreatePen(PS_SOLID, kPenWidth, ink_.ColorAt(i)));
    win32::ScopedSelect select(dc, live ? currentPen_ : pen.Get());
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
  SelectClipRgn(dc, nullptr);
}

void CDrawArea::OnPaint(HDC dc) {
  CBaseWindow::OnPaint(dc);
  PaintStrokes(dc);
}

// The background pattern keeps its column 240 at the right edge of a
// narrower canvas. Each surface erases with its own brush: the class keeps
// only the brush of the first surface registered, which may be gone by now.
BOOL CDrawArea::OnEraseBkgnd(HDC dc) {
  const SIZE size = ClientSize();
  SetBrushOrgEx(dc, PatternOriginX(size.cx), 0, nullptr);
  RECT client = {0, 0, size.cx, size.cy};
  FillRect(dc, &client, background_ ? background_ : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return TRUE;
}

void CDrawArea::OnSize(int left, int top, int right, int bottom) {
  CBaseWindow::OnSize(left, top, right, bottom);
  RebuildClip();
}

void CDrawArea::OnLButtonDown(WPARAM keys, int x, int y) {
  last_ = POINT{x, y};
  stroking_ = true;
  // The handheld keeps the stylus with the window it went down on; the
  // desktop needs a capture, or a stroke leaving the canvas never ends.
  SetCapture(m_hwnd);
  ink_.BeginStroke({x, y}, GetSysColor(COLOR_WINDOWTEXT));
  NotifyStrokePoint(static_cast<unsigned>(keys), x, y);
}

void CDrawArea::OnMouseMove(WPARAM keys, int x, int y) {
  // A move with the button up means the stroke has ended, even if its
  // stylus-up went elsewhere.
  if ((keys & MK_LBUTTON) == 0) EndStroke();
  if (stroking_) {
    win32::ScopedWindowDC dc(m_hwnd);
    if (dc) {
      SelectClipRgn(dc.Get(), clip_.Get());
      win32::ScopedSelect select(dc.Get(), currentPen_);
      const POINT line[2] = {last_, POINT{x, y}};
      Polyline(dc.Get(), line, 2);
    }
    last_ = POINT{x, y};
    ink_.AddPoint({x, y});
  }
  NotifyStrokePoint(static_cast<unsigned>(keys), x, y);
}

void CDrawArea::EndStroke() {
  stroking_ = false;
  if (GetCapture() == m_hwnd) ReleaseCapture();
}

LRESULT CALLBACK CDrawArea::DrawAreaProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) {
    if (auto* area = dynamic_cast<CDrawArea*>(FromHandle(hwnd))) area->OnCaptureLost();
  }
  return BaseWindowProc(hwnd, message, wParam, lParam);
}

void CDrawArea::OnCaptureLost() {
  // Ending a stroke ourselves clears the flag before the capture goes, so
  // a stroke is never reported twice.
  if (!stroking_) return;
  stroking_ = false;
  NotifyStrokeEnd(0, last_.x, last_.y);
}

void CDrawArea::OnLButtonUp(WPARAM keys, int x, int y) {
  EndStroke();
  NotifyStrokeEnd(static_cast<unsigned>(keys), x, y);
}
