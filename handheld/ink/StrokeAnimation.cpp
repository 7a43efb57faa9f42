/*
 * Plays a stroke-order animation one square at a time. Each drawing function turns stroke points
 * into pixel rectangles and calls the canvas to wait and then ink each one. CStrokeCanvas::Paint
 * gives every rectangle its own invalidate, begin, fill and end paint cycle. It then reports the
 * rectangle to the shared pacer, whose Wait calls set the pace between steps.
 */
#include "handheld/ink/StrokeAnimation.h"

CStrokeCanvas::CStrokeCanvas(HWND hwnd, const RECT& visible, CAnimationPacer& pacer)
    : hwnd_(hwnd), visible_(visible), pacer_(pacer) {}

void CStrokeCanvas::Wipe(const RECT& cell) { Paint(cell, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), false); }

void CStrokeCanvas::Ink(const RECT& cell) { Paint(cell, GetSysColorBrush(COLOR_WINDOWTEXT), true); }

// `ink` is passed to the pacer unchanged, so Wipe and Ink reach it in the same way but can be told
// apart there.
void CStrokeCanvas::Paint(const RECT& cell, HBRUSH brush, bool ink) {
  RECT part;
  // A cell wholly outside the visible area is never painted, yet the pacer still hears of it
  // below.
  if (IntersectRect(&part, &cell, &visible_)) {
    InvalidateRect(hwnd_, &part, TRUE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    // The fill covers the whole cell, but BeginPaint's DC is clipped to the update region, which
    // holds the part invalidated just above.
    if (dc) FillRect(dc, &cell, brush);
    EndPaint(hwnd_, &paint);
  }
  pacer_.Painted(hwnd_, cell, ink);
}

void DrawTrailInCell(CStrokeCanvas& canvas, const CStrokePath& trail, const RECT& cell, int glyphWidth,
                     int glyphHeight, int period) {
  // A zero or negative glyph size would divide by zero or flip the scale, so nothing is drawn.
  if (glyphWidth < 1 || glyphHeight < 1) return;
  const float xs = float(cell.right - cell.left) / float(glyphWidth);
  const float ys = float(cell.bottom - cell.top) / float(glyphHeight);
  for (const StrokePoint& p : trail.Points()) {
    canvas.Wait(period);
    RECT dot;
    // With a 64-pixel cell at left 10 and glyph width 16, xs is 4; a point at x = 3 gives left 22
    // and right 26.
    dot.left = int(float(p.x) * xs + float(cell.left));
    dot.right = int(float(dot.left) + xs);
    dot.top = int(float(p.y) * ys + float(cell.top));
    dot.bottom = int(float(dot.top) + ys);
    canvas.Ink(dot);
  }
}

void DrawStrokesInGrid(CStrokeCanvas& canvas, const CCharStrokes& strokes, int left, int top, int cw, int ch,
                       int step, int pause, PointWait wait) {
  canvas.Wait(pause);
  for (size_t s = 0; s < strokes.Count(); ++s) {
    for (const StrokePoint& p : strokes.At(s).Points()) {
      // Grid rectangles are cw x ch cells; a point (2, 3) with cw = ch = 4 from (0, 0) covers (8,
      // 12)-(12, 16).
      const RECT dot = {left + cw * p.x, top + ch * p.y, left + cw * p.x + cw, top + ch * p.y + ch};
      if (wait == PointWait::kBefore) canvas.Wait(step);
      canvas.Ink(dot);
      if (wait == PointWait::kAfter) canvas.Wait(step);
    }
    canvas.Wait(pause);
  }
}

void DrawTrailInGrid(CStrokeCanvas& canvas, const CStrokePath& trail, int left, int top, int size, int step) {
  for (const StrokePoint& p : trail.Points()) {
    canvas.Wait(step);
    const RECT dot = {left + size * p.x, top + size * p.y, left + size * p.x + size, top + size * p.y + size};
    canvas.Ink(dot);
  }
}
