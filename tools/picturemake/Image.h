// An RGB picture in floating point, painted by the picture recipes and
// written out as a BMP at the depth each resource needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picturemake {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, float t);  // a when t = 0, b when t = 1

// A coverage mask (0 = empty, 1 = fully inked), such as a rendered glyph.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> alpha;

  float At(int x, int y) const;  // 0 outside the mask
};

class Image {
 public:
  Image(int width, int height, Rgb fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb& At(int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
  const Rgb& At(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

  // Blends colour over one pixel; points outside the picture are ignored.
  void Blend(int x, int y, Rgb colour, float alpha);
  // Paints a mask with its top-left corner at (x, y).
  void Paint(const Mask& mask, int x, int y, Rgb colour, float opacity = 1.0f);

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace picturemake
