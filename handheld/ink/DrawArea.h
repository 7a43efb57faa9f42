#pragma once
// The handwriting canvas's drawing surface (window class "DrawArea"): it
// captures each stylus stroke as a polyline, draws it live with the current
// pen, keeps every stroke with its own ink colour and repaints them all, and
// tells its stroke listeners of every point and every stroke end.

#include <windows.h>

#include <vector>

#include "handheld/app/BaseWindow.h"
#include "handheld/ink/InkStrokes.h"
#include "handheld/ink/StrokeNotifier.h"
#include "platform/win32/ScopedHandles.h"

class CDrawArea : public CBaseWindow, public CStrokeNotifier {
 public:
  static constexpr int kPenWidth = 2;

  // Creates the child window (class "DrawArea"). `background` paints the
  // surface (a pattern brush is aligned to the right edge; see OnEraseBkgnd);
  // null means white. The brush stays its creator's.
  CDrawArea(int x, int y, int width, int height, HWND parent, HINSTANCE instance, HBRUSH background = nullptr);
  ~CDrawArea() override;

  size_t GetStrokeCount() const { return ink_.Count(); }
  const std::vector<StrokePoint>& GetStroke(size_t index) const { return ink_.At(index); }
  COLORREF GetStrokeColor(size_t index) const { return ink_.ColorAt(index); }
  // Recolours a stroke; the next paint shows it. Nothing for an index at or
  // above the stroke count.
  void SetStrokeColor(size_t index, COLORREF color);
  // The pen for live drawing (not owned); null selects the default pen.
  void SetDrawPen(HPEN pen);
  HPEN GetDrawPen() const { return currentPen_; }
  // Removes every stroke / the newest one and repaints with erasing.
  void Clear();
  void Undo();

  void Redraw() override;
  void OnPaint(HDC dc) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnSize(int left, int top, int right, int bottom) override;
  void OnLButtonDown(WPARAM keys, int x, int y) override;
  void OnMouseMove(WPARAM keys, int x, int y) override;
  void OnLButtonUp(WPARAM keys, int x, int y) override;

 protected:
  // For derived surfaces with their own window class.
  CDrawArea(LPCWSTR className, int x, int y, int width, int height, HWND parent, HINSTANCE instance,
            HBRUSH background);
  // Draws every stroke in its colour into `dc`, clipped to the clip region.
  void PaintStrokes(HDC dc);
  SIZE ClientSize() const;

 private:
  // The canvas classes' window procedure: the base procedure plus the loss
  // of the stylus capture, which no handler slot carries.
  static LRESULT CALLBACK DrawAreaProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Another window took the stylus in the middle of a stroke: the stroke
  // ends where it was and is reported like any other, so it is judged.
  void OnCaptureLost();
  void RebuildClip();
  // Ends the stroke in progress and lets the stylus go.
  void EndStroke();

  CInkStrokes ink_;
  POINT last_ = {0, 0};
  // A stroke begun by a stylus-down here and not yet ended: only its moves
  // draw and add points, so a drag that enters from outside leaves no ink.
  bool stroking_ = false;
  HBRUSH background_ = nullptr;
  win32::ScopedPen defaultPen_;
  HPEN currentPen_ = nullptr;
  win32::ScopedRegion clip_;
};
