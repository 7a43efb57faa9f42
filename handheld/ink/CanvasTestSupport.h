#pragma once
// Helpers for the canvas window tests: a visible top-level window to hold
// the canvas, the stylus messages a learner's pen causes, a listener that
// records what it hears, and pixel counting.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "handheld/ink/StrokeListener.h"
#include "platform/wintest/TestWindows.h"
#include "platform/wintest/WindowCapture.h"

namespace canvastest {

// The canvas sits on grey, so that its own background shows.
class TestParent : public wintest::TestHostWindow {
 public:
  explicit TestParent(int width = 300, int height = 200) : TestHostWindow(width, height, GRAY_BRUSH) {}
};

using wintest::PumpMessages;

// The stylus as the window sees it: down, moves with the button held, up.
inline void Down(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
inline void Move(HWND hwnd, int x, int y, WPARAM keys = MK_LBUTTON) {
  SendMessageW(hwnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
}
inline void Up(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

// A whole stroke through the given points, in steps of `step` pixels.
inline void DrawStroke(HWND hwnd, const std::vector<POINT>& points, int step = 4) {
  Down(hwnd, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) {
    const POINT a = points[i - 1], b = points[i];
    const int n = std::max(1, static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))) / step);
    for (int s = 1; s <= n; ++s) Move(hwnd, a.x + (b.x - a.x) * s / n, a.y + (b.y - a.y) * s / n);
  }
  Up(hwnd, points.back().x, points.back().y);
}

inline void Repaint(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
}

// Pixels of `color` inside [left, right) x [top, bottom).
inline int CountColor(const wintest::WindowPixels& image, COLORREF color, int left, int top, int right,
                      int bottom) {
  int n = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y) {
    for (int x = std::max(0, left); x < std::min(right, image.width); ++x) n += image.At(x, y) == color ? 1 : 0;
  }
  return n;
}
inline int CountColor(const wintest::WindowPixels& image, COLORREF color) {
  return CountColor(image, color, 0, 0, image.width, image.height);
}

// Records "kind keys x y" and the source of every notification.
class RecordingListener : public CStrokeListener {
 public:
  void OnStrokePoint(CStrokeNotifier* source, unsigned keys, int x, int y) override {
    Note("point", source, keys, x, y);
  }
  void OnStrokeEnd(CStrokeNotifier* source, unsigned keys, int x, int y) override { Note("end", source, keys, x, y); }
  std::vector<std::string> log;
  std::vector<CStrokeNotifier*> sources;

 private:
  void Note(const char* kind, CStrokeNotifier* source, unsigned keys, int x, int y) {
    log.push_back(std::string(kind) + " " + std::to_string(keys) + " " + std::to_string(x) + " " +
                  std::to_string(y));
    sources.push_back(source);
  }
};

}  // namespace canvastest
