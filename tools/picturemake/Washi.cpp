/*
 * Draws textures from seeded xorshift generators. PaintWashi overwrites the picture with wrapping
 * value-noise mottle and then blends fibres and specks over it. PaintSeal stamps a roughened
 * rounded square with a mask left uninked, PaintBrushCircle sweeps a tapering bristle stroke
 * around a centre, and PaintInk paints a mask with faint grain. Each function builds its own
 * Random from its seed and draws from it in a fixed order, so reordering any draw changes the
 * picture.
 */
#include "tools/picturemake/Washi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace picturemake {

namespace {

constexpr float kPi = 3.14159265f;

// Value noise on a lattice of cellsX x cellsY that wraps, smooth in between.
class PeriodicNoise {
 public:
  // Lattice values lie in -1..1, and creating the noise consumes cellsX * cellsY draws.
  PeriodicNoise(int cellsX, int cellsY, Random& random) : cellsX_(cellsX), cellsY_(cellsY) {
    values_.resize(size_t(cellsX) * size_t(cellsY));
    for (float& v : values_) v = random.Unit() * 2.0f - 1.0f;
  }
  // u and v in 0..1 across the picture.
  float At(float u, float v) const {
    const float x = u * float(cellsX_), y = v * float(cellsY_);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = Smooth(x - float(x0)), fy = Smooth(y - float(y0));
    const float top = Lerp(Value(x0, y0), Value(x0 + 1, y0), fx);
    const float bottom = Lerp(Value(x0, y0 + 1), Value(x0 + 1, y0 + 1), fx);
    return Lerp(top, bottom, fy);
  }

 private:
  static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  float Value(int x, int y) const {
    // The double modulo also maps negative indices, and it sends index cellsX back to 0, so u = 1
    // meets u = 0 and the noise wraps.
    x = ((x % cellsX_) + cellsX_) % cellsX_;
    y = ((y % cellsY_) + cellsY_) % cellsY_;
    return values_[size_t(y) * size_t(cellsX_) + size_t(x)];
  }
  int cellsX_, cellsY_;
  std::vector<float> values_;
};

int Wrap(int value, int size) { return ((value % size) + size) % size; }

// Cloud-like patches at three scales; the cell counts follow the picture's
// shape so that the patches stay round in a long strip.
void PaintMottle(Image& image, const PaperTone& tone, Random& random) {
  const int w = image.Width(), h = image.Height();
  const float patch = 24.0f;
  std::vector<PeriodicNoise> octaves;
  for (int octave = 0; octave < 3; ++octave) {
    // Octave cells are 24, 12 and 6 pixels wide. A 640 x 10 strip gets 27 x 1 cells in the first
    // octave. The max keeps at least one cell, so Value never takes a modulo by zero.
    const float size = patch / float(1 << octave);
    octaves.emplace_back(std::max(1, int(std::lround(float(w) / size))), std::max(1, int(std::lround(float(h) / size))),
                         random);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = float(x) / float(w), v = float(y) / float(h);
      // The weights sum to 1, which keeps n within -1..1 before the per-pixel grain of up to
      // ±0.125 is added.
      const float n = 0.55f * octaves[0].At(u, v) + 0.3f * octaves[1].At(u, v) + 0.15f * octaves[2].At(u, v);
      const float grain = (random.Unit() - 0.5f) * 0.25f;
      const float shade = (n + grain) * tone.mottle;
      Rgb& p = image.At(x, y);
      // Pixels are overwritten, not blended, and blue moves 1.2 times as far as red and green.
      p = {tone.base.r + shade, tone.base.g + shade, tone.base.b + shade * 1.2f};
    }
}

// Fibres: long thin curved threads, some lighter than the paper, some darker.
void PaintFibres(Image& image, const PaperTone& tone, Random& random) {
  const int w = image.Width(), h = image.Height();
  // fibres counts fibres per 10,000 pixels, so 176 x 180 at 60 gives 190 fibres; at least one is
  // always drawn.
  const int count = std::max(1, w * h * tone.fibres / 10000);
  const Rgb light{1.0f, 1.0f, 0.98f};
  const Rgb dark = Mix(tone.base, Rgb{0.45f, 0.38f, 0.3f}, 0.6f);
  for (int i = 0; i < count; ++i) {
    float x = random.Range(0, float(w)), y = random.Range(0, float(h));
    float angle = random.Range(0, 2 * kPi);
    const float bend = random.Range(-0.08f, 0.08f);
    const int length = int(random.Range(6, 36));
    const bool isDark = random.Unit() < 0.3f;
    const float strength = isDark ? random.Range(0.08f, 0.2f) : random.Range(0.25f, 0.6f);
    for (int step = 0; step < length; ++step) {
      // A fibre that leaves one edge comes back in at the opposite edge, keeping the tile
      // seamless. Each step moves one pixel along the current angle.
      image.Blend(Wrap(int(x), w), Wrap(int(y), h), isDark ? dark : light, strength);
      x += std::cos(angle), y += std::sin(angle);
      angle += bend;
    }
  }
  // A few specks of bark, as in unbleached paper.
  const int specks = std::max(1, w * h / 2500);
  for (int i = 0; i < specks; ++i)
    image.Blend(int(random.Range(0, float(w))), int(random.Range(0, float(h))), Rgb{0.35f, 0.28f, 0.2f},
                random.Range(0.2f, 0.45f));
}

}  // namespace

uint32_t Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// The top 24 bits divided by 2^24 fit a float exactly, so the result stays below 1.
float Random::Unit() { return float(Next() >> 8) / float(1u << 24); }

float Random::Range(float low, float high) { return low + (high - low) * Unit(); }

void PaintWashi(Image& image, const PaperTone& tone, uint32_t seed) {
  Random random(seed);
  PaintMottle(image, tone, random);
  // Fibres come after the mottle because the mottle overwrites every pixel.
  PaintFibres(image, tone, random);
}

void PaintSeal(Image& image, int cx, int cy, int size, const Mask& carved, uint32_t seed) {
  Random random(seed);
  const Rgb vermilion{0.78f, 0.13f, 0.09f};
  const float half = float(size) / 2.0f, corner = float(size) * 0.14f;
  PeriodicNoise edge(8, 8, random);
  const int carvedLeft = cx - carved.width / 2, carvedTop = cy - carved.height / 2;
  for (int y = cy - size / 2 - 2; y <= cy + size / 2 + 2; ++y)
    for (int x = cx - size / 2 - 2; x <= cx + size / 2 + 2; ++x) {
      // Distance outside the rounded square (negative inside), roughened.
      const float dx = std::max(std::fabs(float(x) + 0.5f - float(cx)) - (half - corner), 0.0f);
      const float dy = std::max(std::fabs(float(y) + 0.5f - float(cy)) - (half - corner), 0.0f);
      // Distance to a square of side size whose corners are rounded by radius corner: it is 0 on
      // the outline and negative inside.
      const float outside = std::sqrt(dx * dx + dy * dy) - corner;
      const float rough = edge.At(float(x) / float(size), float(y) / float(size)) * 1.2f;
      // 0.5 minus the distance makes a one-pixel ramp: full ink from half a pixel inside, none
      // from half a pixel outside. The edge noise shifts this by up to 1.2 pixels.
      float alpha = std::clamp(0.5f - (outside + rough), 0.0f, 1.0f);
      // Stamped ink is uneven: lighter spots and a little paper showing through.
      alpha *= 0.82f + 0.18f * edge.At(float(x) * 3.0f / float(size), float(y) * 3.0f / float(size));
      if (random.Unit() < 0.04f) alpha *= 0.5f;
      // Where the carved mask is fully inked no vermilion lands, so the mark shows as paper.
      alpha *= 1.0f - carved.At(x - carvedLeft, y - carvedTop);
      image.Blend(x, y, vermilion, alpha);
    }
}

void PaintBrushCircle(Image& image, float cx, float cy, float radius, float width, Rgb colour, uint32_t seed) {
  Random random(seed);
  // The brush starts heavy at the lower left and lifts, thinning and drying,
  // short of where it began.
  const float start = 0.75f * kPi, sweep = 1.8f * kPi;
  // About two samples per pixel of arc length; radius 62 gives 701 steps.
  const int steps = int(sweep * radius * 2.0f);
  std::vector<float> bristles(7);
  for (float& b : bristles) b = random.Range(0.6f, 1.0f);
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    // The angle falls from 0.75π over 1.8π, leaving 0.2π of the circle unpainted. Because y is
    // flipped, the falling angle runs clockwise on screen.
    const float angle = start - sweep * t;
    const float r = radius * (1.0f + 0.04f * std::sin(t * 5.0f));
    const float x = cx + r * std::cos(angle), y = cy - r * std::sin(angle);
    const float w = width * (1.0f - 0.6f * t * t);
    for (size_t b = 0; b < bristles.size(); ++b) {
      const float offset = (float(b) / float(bristles.size() - 1) - 0.5f) * w;
      // Past t = 0.7 a bristle skips a sample with a probability that rises to 0.6 at the end.
      const float dry = t > 0.7f ? (random.Unit() < (t - 0.7f) * 2.0f ? 0.0f : 1.0f) : 1.0f;
      const float px = x + offset * std::cos(angle), py = y - offset * std::sin(angle);
      for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
          image.Blend(int(px) + ox, int(py) + oy, colour, 0.35f * bristles[b] * dry);
    }
  }
}

void PaintInk(Image& image, const Mask& mask, int x, int y, Rgb ink, uint32_t seed) {
  Random random(seed);
  // There is about one noise cell per 3 pixels; the max keeps the lattice non-empty for small or
  // empty masks.
  PeriodicNoise grain(std::max(1, mask.width / 3), std::max(1, mask.height / 3), random);
  for (int row = 0; row < mask.height; ++row)
    for (int column = 0; column < mask.width; ++column) {
      const float a = mask.At(column, row);
      if (a <= 0.0f) continue;
      const float g = grain.At(float(column) / float(mask.width), float(row) / float(mask.height));
      // Coverage is scaled by a factor between 0.8 and 1.0.
      image.Blend(x + column, y + row, ink, a * (0.9f + 0.1f * g));
    }
}

}  // namespace picturemake
