#pragma once
// The painted steps of a stroke-order animation on one window: every cell is
// painted in its own paint cycle (invalidate the part inside the visible
// area, begin painting, fill, end painting), so each step shows as soon as it
// is made. Used in place on the character display and in the stroke popup.

#include <windows.h>

#include "handheld/ink/AnimationPacer.h"
#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/StrokePath.h"

class CStrokeCanvas {
 public:
  // `visible`: the part of the client area that may be painted.
  CStrokeCanvas(HWND hwnd, const RECT& visible, CAnimationPacer& pacer);

  void Wipe(const RECT& cell);  // stock white brush
  void Ink(const RECT& cell);   // window-text colour brush
  void Wait(int milliseconds) { pacer_.Wait(milliseconds); }

 private:
  void Paint(const RECT& cell, HBRUSH brush, bool ink);

  HWND hwnd_;
  RECT visible_;
  CAnimationPacer& pacer_;
};

// A "strokes.dat" trail (16 x 16 grid) scaled onto the cell: xs = cell width /
// glyph width, ys = cell height / glyph height; a wait of `period` before each point.
void DrawTrailInCell(CStrokeCanvas& canvas, const CStrokePath& trail, const RECT& cell, int glyphWidth,
                     int glyphHeight, int period);

// Where a point's wait falls: in place a point shows at once and the wait
// follows it; the popup waits first, as it does for the trail.
enum class PointWait { kAfter, kBefore };

// "lgstrokes.dat" strokes (24 x 24 grid) in cells of cw x ch pixels from
// (left, top): `pause` before the first stroke and after each, `step` after
// (or before) each point.
void DrawStrokesInGrid(CStrokeCanvas& canvas, const CCharStrokes& strokes, int left, int top, int cw, int ch,
                       int step, int pause, PointWait wait);

// The trail in cells of size x size pixels from (left, top), `step` before each point.
void DrawTrailInGrid(CStrokeCanvas& canvas, const CStrokePath& trail, int left, int top, int size, int step);
