// Our own drawing: hand-made paper (washi) that tiles seamlessly, brush
// circles and the red seal stamp, all from a seeded generator so that every
// build writes the same pictures.
#pragma once

#include <cstdint>

#include "tools/picturemake/Image.h"

namespace picturemake {

// A small deterministic generator (xorshift), so pictures never depend on the C library.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t Next();
  float Unit();                       // 0 <= value < 1
  float Range(float low, float high);  // low <= value < high

 private:
  uint32_t state_;
};

struct PaperTone {
  Rgb base;       // the paper's colour
  float mottle;   // strength of the cloudy light and dark patches
  int fibres;     // number of fibres per 10,000 pixels
};

// Fills the whole picture with paper; the texture wraps at the picture's
// edges in both directions, so the picture serves as a pattern brush.
void PaintWashi(Image& image, const PaperTone& tone, uint32_t seed);

// A worn red seal: a rounded square centred on (cx, cy) of side size, with the
// carved mark (a coverage mask, centred) left as paper.
void PaintSeal(Image& image, int cx, int cy, int size, const Mask& carved, uint32_t seed);

// A dry brush circle (ensō) of the given radius and stroke width, opening at
// the top right, painted in colour.
void PaintBrushCircle(Image& image, float cx, float cy, float radius, float width, Rgb colour, uint32_t seed);

// Ink that a brush leaves: the mask painted with a faint dry-brush grain.
void PaintInk(Image& image, const Mask& mask, int x, int y, Rgb ink, uint32_t seed);

}  // namespace picturemake
