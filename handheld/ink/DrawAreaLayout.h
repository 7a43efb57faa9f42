#pragma once
// The geometry of the handwriting canvas, apart from any window: where the
// "Clear" and "Undo" buttons and the drawing surface go, the surface's clip
// rectangle and the origin of its background pattern.

struct LayoutRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct ClearableLayout {
  LayoutRect clearButton;
  LayoutRect undoButton;
  LayoutRect surface;
};

// Buttons 3/2 of the dialog base height high, "Clear" on the left half
// ((w - 1) / 2 wide), "Undo" after a one-pixel gap, above or below the surface.
ClearableLayout LayoutClearableDrawArea(int width, int height, int baseHeight, bool buttonsOnTop);

// Left, top, right, bottom of the client area inset by 2 pixels when the
// window has a border, never inverted.
struct ClipBounds {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ClipBounds&, const ClipBounds&) = default;
};
ClipBounds DrawAreaClip(int width, int height, bool border);

// The background pattern is 240 pixels wide at heart: a narrower canvas
// shifts it left so that its column 240 stays at the right edge.
constexpr int kPatternAnchorWidth = 240;
inline int PatternOriginX(int clientWidth) {
  return clientWidth - kPatternAnchorWidth < 0 ? clientWidth - kPatternAnchorWidth : 0;
}
