#pragma once
// The handwriting canvas as the main window holds it (window class
// "ClearableDrawArea"): a CDrawAreaWithText with a "Clear" and an "Undo"
// button above or below it. It hears the surface's stroke notifications and
// passes them on, unchanged, to its own listeners.

#include <windows.h>

#include <memory>

#include "handheld/app/BaseWindow.h"
#include "handheld/ink/DrawAreaWithText.h"
#include "handheld/ink/StrokeListener.h"
#include "handheld/ink/StrokeNotifier.h"
#include "platform/win32/ScopedHandles.h"

class CClearableDrawArea : public CBaseWindow, public CStrokeNotifier, private CStrokeListener {
 public:
  static constexpr int kClearId = 1007;
  static constexpr int kUndoId = 1008;

  // `surfaceBrush` paints the drawing surface (null: the system window
  // colour); it stays its creator's.
  CClearableDrawArea(int x, int y, int width, int height, HWND parent, HINSTANCE instance, HBRUSH surfaceBrush,
                     BOOL buttonsOnTop);
  ~CClearableDrawArea() override;

  CDrawAreaWithText* GetDrawArea() const { return surface_.get(); }
  HWND GetClearButton() const { return clearButton_; }
  HWND GetUndoButton() const { return undoButton_; }

  void Redraw() override;
  LRESULT OnCreate(HWND hwnd) override;
  void OnPaint(HDC dc) override;
  void OnSize(int left, int top, int right, int bottom) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnStrokePoint(CStrokeNotifier* source, unsigned keys, int x, int y) override;
  void OnStrokeEnd(CStrokeNotifier* source, unsigned keys, int x, int y) override;
  // Buttons 3/2 of the dialog base height high, the surface in the rest.
  void LayOut();

  HBRUSH surfaceBrush_;
  BOOL buttonsOnTop_;
  HWND clearButton_ = nullptr;
  HWND undoButton_ = nullptr;
  std::unique_ptr<CDrawAreaWithText> surface_;
  // The buttons' font on the VGA screen; null where the stock one is the device's.
  win32::ScopedFont buttonFont_;
};
