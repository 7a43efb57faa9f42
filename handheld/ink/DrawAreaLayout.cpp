/*
 * Computes the canvas frame's child rectangles and the surface's clip bounds from sizes alone,
 * with no window calls.
 */
#include "handheld/ink/DrawAreaLayout.h"

#include <algorithm>

ClearableLayout LayoutClearableDrawArea(int width, int height, int baseHeight, bool buttonsOnTop) {
  // A frame too small for its buttons gets empty pieces, not negative sizes.
  const int buttonHeight = std::max(0, baseHeight * 3 / 2);
  // For width 240: Clear is 119 wide, x 119 is the gap, and Undo starts at 120 with width 120. For
  // width 0, (0 - 1) / 2 truncates to 0.
  const int leftWidth = std::max(0, (width - 1) / 2);
  const int rightX = leftWidth + 1;
  const int rightWidth = std::max(0, width - leftWidth - 1);
  const int surfaceHeight = std::max(0, height - buttonHeight);
  ClearableLayout layout;
  if (buttonsOnTop) {
    layout.clearButton = {0, 0, leftWidth, buttonHeight};
    layout.undoButton = {rightX, 0, rightWidth, buttonHeight};
    layout.surface = {0, buttonHeight, width, surfaceHeight};
  } else {
    layout.surface = {0, 0, width, surfaceHeight};
    layout.clearButton = {0, surfaceHeight, leftWidth, buttonHeight};
    layout.undoButton = {rightX, surfaceHeight, rightWidth, buttonHeight};
  }
  return layout;
}

ClipBounds DrawAreaClip(int width, int height, bool border) {
  const int inset = border ? 2 : 0;
  ClipBounds clip{inset, inset, width - inset, height - inset};
  // A client area narrower or shorter than twice the inset would give right < left. Clamping
  // yields an empty, not inverted, region.
  clip.right = std::max(clip.right, clip.left);
  clip.bottom = std::max(clip.bottom, clip.top);
  return clip;
}
