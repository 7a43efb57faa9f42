/*
 * Pixel operations for the float RGB picture and for coverage masks. Paint scales each mask cell
 * by the opacity and passes the inked cells to Blend, which clips the point to the picture and
 * mixes the colour in.
 */
#include "tools/picturemake/Image.h"

#include <algorithm>

namespace picturemake {

// t is not clamped here; Blend clamps it before calling.
Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
  return alpha[size_t(y) * size_t(width) + size_t(x)];
}

Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

void Image::Blend(int x, int y, Rgb colour, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  Rgb& p = At(x, y);
  p = Mix(p, colour, alpha);
}

void Image::Paint(const Mask& mask, int x, int y, Rgb colour, float opacity) {
  for (int row = 0; row < mask.height; ++row)
    for (int column = 0; column < mask.width; ++column) {
      // Cells with zero coverage are skipped, so they leave their pixels untouched.
      const float a = mask.At(column, row) * opacity;
      if (a > 0.0f) Blend(x + column, y + row, colour, a);
    }
}

}  // namespace picturemake
