#pragma once
// Where the picture window puts its picture and its line of text: the
// picture enlarged by the greatest whole factor that fits and centred (cut
// on both sides when larger than the window), the text anchored at a
// relative point.

struct PicturePlacement {
  int scale = 1;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// clientWidth x clientHeight window, bitmapWidth x bitmapHeight picture.
PicturePlacement PlacePicture(int clientWidth, int clientHeight, int bitmapWidth, int bitmapHeight);

// Anchor flags of the text: which edge or centre the relative point gives.
constexpr int kAnchorRight = 1;     // x is the text's right edge
constexpr int kAnchorBottom = 2;    // y is the text's bottom edge
constexpr int kAnchorCenterX = 4;   // x is the text's horizontal centre (when kAnchorRight is clear)
constexpr int kAnchorCenterY = 8;   // y is the text's vertical centre (when kAnchorBottom is clear)

struct TextBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const TextBox&, const TextBox&) = default;
};

// A text of textWidth x textHeight at the fractions (rx, ry) of the window.
TextBox PlaceText(float rx, float ry, int anchor, int clientWidth, int clientHeight, int textWidth, int textHeight);
