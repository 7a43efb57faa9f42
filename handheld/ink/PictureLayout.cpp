/*
 * Places the window's bitmap, enlarged by a whole factor and centred, and its text box, anchored
 * at a fractional point of the window.
 */
#include "handheld/ink/PictureLayout.h"

#include <algorithm>

namespace {

// Halves rounding towards minus infinity, so a cut picture loses the odd
// pixel on the same side whatever the sign.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

PicturePlacement PlacePicture(int clientWidth, int clientHeight, int bitmapWidth, int bitmapHeight) {
  PicturePlacement p;
  if (bitmapWidth < 1 || bitmapHeight < 1) return p;
  // The tighter axis sets the factor, never below 1: 530x200 over 176x90 gives min(3, 2) = 2.
  p.scale = std::max(1, std::min(clientWidth / bitmapWidth, clientHeight / bitmapHeight));
  p.width = bitmapWidth * p.scale;
  p.height = bitmapHeight * p.scale;
  // Negative when the picture overflows, so it is cut evenly: 175 - 176 = -1 halves to -1.
  p.x = FloorHalf(clientWidth - p.width);
  p.y = FloorHalf(clientHeight - p.height);
  return p;
}

TextBox PlaceText(float rx, float ry, int anchor, int clientWidth, int clientHeight, int textWidth, int textHeight) {
  int left = int(rx * float(clientWidth) + 0.5f);
  int top = int(ry * float(clientHeight) + 0.5f);
  // A right or bottom edge flag wins over centring when both are set.
  if (anchor & kAnchorRight) {
    left -= textWidth;
  } else if (anchor & kAnchorCenterX) {
    left -= textWidth / 2;
  }
  if (anchor & kAnchorBottom) {
    top -= textHeight;
  } else if (anchor & kAnchorCenterY) {
    top -= textHeight / 2;
  }
  return {left, top, left + textWidth, top + textHeight};
}
