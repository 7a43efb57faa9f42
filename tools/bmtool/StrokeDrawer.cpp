#include "tools/bmtool/StrokeDrawer.h"

#include <algorithm>
#include <cmath>

namespace bmtool {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStylusStep = 3;         // canvas pixels between samples
constexpr double kJitter = 0.03;          // of the box, at most, each way
constexpr double kScaleSpread = 0.15;     // the hand's size, within this of the stored
constexpr double kAngleSpread = 8.0;      // degrees, either way
constexpr double kTrim = 0.05;            // of the stroke's length, at most, off each end
constexpr double kShift = 0.25;           // of the box

double Unit(std::mt19937& rng) { return double(rng()) / 4294967296.0; }
double Spread(std::mt19937& rng, double half) { return (2 * Unit(rng) - 1) * half; }

// The part of the line from length `from` to length `to`.
ShapeLine Cut(const ShapeLine& line, double from, double to) {
  const double length = LineLength(line);
  if (line.size() < 2 || length <= 0) return line;
  const size_t fine = std::max<size_t>(2, size_t(length) * 4 + 2);
  const ShapeLine dense = ResampleLine(line, fine);
  ShapeLine out;
  for (size_t i = 0; i < dense.size(); ++i) {
    const double at = length * double(i) / double(fine - 1);
    if (at >= from && at <= to) out.push_back(dense[i]);
  }
  if (out.empty()) out.push_back(dense[fine / 2]);
  return out;
}

}  // namespace

CanvasStroke Stylus(const ShapeLine& line) {
  const double length = LineLength(line);
  const size_t count = line.size() < 2 ? 1 : size_t(std::ceil(length / kStylusStep)) + 1;
  CanvasStroke stroke;
  for (const ShapePoint& p : ResampleLine(line, count)) {
    stroke.push_back({int32_t(std::lround(p.x)), int32_t(std::lround(p.y))});
  }
  return stroke;
}

CStrokeDrawer::CStrokeDrawer(const GridPaths& paths, int pixels, uint32_t key)
    : paths_(paths), pixels_(pixels), key_(key) {
  std::mt19937 rng = Seeded(0xFFFF, 1);
  handScale_ = 1 + Spread(rng, kScaleSpread);
  handAngle_ = Spread(rng, kAngleSpread) * kPi / 180;
}

std::mt19937 CStrokeDrawer::Seeded(size_t stroke, uint32_t salt) const {
  std::seed_seq seed{key_, uint32_t(stroke), salt, uint32_t(pixels_)};
  return std::mt19937(seed);
}

ShapeLine CStrokeDrawer::OnCanvas(size_t stroke) const {
  const ShapeTransform toCanvas{pixels_ / 24.0, 0, 0};
  return toCanvas.Apply(paths_[stroke]);
}

CanvasStroke CStrokeDrawer::Faithful(size_t stroke) const { return Stylus(OnCanvas(stroke)); }

CanvasStroke CStrokeDrawer::Reversed(size_t stroke) const {
  ShapeLine line = OnCanvas(stroke);
  std::reverse(line.begin(), line.end());
  return Stylus(line);
}

CanvasStroke CStrokeDrawer::Shifted(size_t stroke) const {
  std::mt19937 rng = Seeded(stroke, 2);
  const double angle = double(rng() % 8) * kPi / 4;
  const double d = kShift * pixels_;
  ShapeLine line = OnCanvas(stroke);
  for (ShapePoint& p : line) p = {p.x + d * std::cos(angle), p.y + d * std::sin(angle)};
  return Stylus(line);
}

CanvasStroke CStrokeDrawer::Hand(size_t stroke) const {
  std::mt19937 rng = Seeded(stroke, 3);
  const double centre = pixels_ / 2;
  const double c = std::cos(handAngle_), s = std::sin(handAngle_);
  ShapeLine line = OnCanvas(stroke);
  for (ShapePoint& p : line) {
    const double x = (p.x - centre) * handScale_, y = (p.y - centre) * handScale_;
    p = {centre + x * c - y * s, centre + x * s + y * c};
  }
  const double length = LineLength(line);
  line = Cut(line, Unit(rng) * kTrim * length, length - Unit(rng) * kTrim * length);
  // Every stylus sample lands a little off the line, each on its own.
  const double jitter = kJitter * pixels_;
  CanvasStroke samples = Stylus(line);
  for (StrokePoint& p : samples) {
    p.x += int32_t(std::lround(Spread(rng, jitter)));
    p.y += int32_t(std::lround(Spread(rng, jitter)));
  }
  return samples;
}

}  // namespace bmtool
