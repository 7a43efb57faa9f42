/*
 * Turns a character's grid paths, 24 units a side, into canvas strokes of integer points, as a
 * stylus would leave them, for judging. A stroke can follow its path faithfully, run reversed or
 * shifted, be redrawn by a hand with one shared scale and rotation plus its own trim and jitter,
 * or be placed in a CharacterForm (size, aspect, slant, rotation, position) with optional noise.
 * Each call seeds a fresh mt19937 from the key, the stroke, a salt and the canvas size. The same
 * inputs therefore give the same strokes, and the drawer keeps no changing state.
 */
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
// A written form's stylus: samples 1.5 to 5 pixels apart, each off the line
// by up to 2% of the box, each end up to 5% of the stroke over or short, and
// one stroke in four ending in a hook of up to 4% of the character.
constexpr double kMinStep = 1.5;
constexpr double kMaxStep = 5;
constexpr double kFormJitter = 0.02;
constexpr double kEndSpread = 0.05;
constexpr double kHookChance = 0.25;
constexpr double kHookSize = 0.04;

// Divides the 32-bit draw by 2^32, giving a value in [0, 1), which Spread maps to [-half, half).
double Unit(std::mt19937& rng) { return double(rng()) / 4294967296.0; }
double Spread(std::mt19937& rng, double half) { return (2 * Unit(rng) - 1) * half; }

// The part of the line from length `from` to length `to`.
ShapeLine Cut(const ShapeLine& line, double from, double to) {
  const double length = LineLength(line);
  if (line.size() < 2 || length <= 0) return line;
  // The dense resampling, about four points a pixel, sets how finely the ends of a cut land: a
  // 10-pixel line gets 42 points, about 0.24 pixels apart.
  const size_t fine = std::max<size_t>(2, size_t(length) * 4 + 2);
  const ShapeLine dense = ResampleLine(line, fine);
  ShapeLine out;
  for (size_t i = 0; i < dense.size(); ++i) {
    const double at = length * double(i) / double(fine - 1);
    if (at >= from && at <= to) out.push_back(dense[i]);
  }
  // A window that catches no dense point still yields the middle point, so the stroke is never
  // empty.
  if (out.empty()) out.push_back(dense[fine / 2]);
  return out;
}

// The line carried on by `extra` pixels along the direction of its end (or
// of its start, backwards, when `atStart`).
ShapeLine Extended(ShapeLine line, double extra, bool atStart) {
  // This only lengthens a line: a zero or negative extra returns it unchanged, and a zero-length
  // last segment adds nothing.
  if (line.size() < 2 || extra <= 0) return line;
  if (atStart) std::reverse(line.begin(), line.end());
  const ShapePoint a = line[line.size() - 2], b = line.back();
  const double d = std::hypot(b.x - a.x, b.y - a.y);
  if (d > 0) line.push_back({b.x + (b.x - a.x) / d * extra, b.y + (b.y - a.y) / d * extra});
  if (atStart) std::reverse(line.begin(), line.end());
  return line;
}

// Samples at uneven steps along the line, its last point always included.
ShapeLine UnevenSamples(const ShapeLine& line, std::mt19937& rng) {
  const double length = LineLength(line);
  if (line.size() < 2 || length <= 0) return line;
  const ShapeLine dense = ResampleLine(line, size_t(length * 4) + 2);
  const double cell = length / double(dense.size() - 1);
  ShapeLine out{dense.front()};
  // Each gap is drawn anew, 1.5 to 5 pixels of arc length measured on the dense cells.
  double next = kMinStep + Unit(rng) * (kMaxStep - kMinStep);
  for (size_t i = 1; i + 1 < dense.size(); ++i) {
    if (cell * double(i) < next) continue;
    out.push_back(dense[i]);
    next += kMinStep + Unit(rng) * (kMaxStep - kMinStep);
  }
  // Added after the loop, so the stroke ends where the line ends, however the last gap falls.
  out.push_back(dense.back());
  return out;
}

}  // namespace

CanvasStroke Stylus(const ShapeLine& line) {
  const double length = LineLength(line);
  // One sample about every 3 pixels, plus the start: a 30-pixel line gives 11 points, and a
  // single-point line gives one.
  const size_t count = line.size() < 2 ? 1 : size_t(std::ceil(length / kStylusStep)) + 1;
  CanvasStroke stroke;
  for (const ShapePoint& p : ResampleLine(line, count)) {
    stroke.push_back({int32_t(std::lround(p.x)), int32_t(std::lround(p.y))});
  }
  return stroke;
}

CStrokeDrawer::CStrokeDrawer(const GridPaths& paths, int pixels, uint32_t key)
    : paths_(paths), pixels_(pixels), key_(key) {
  // This is one draw for the whole character, on a stroke slot of its own, so every stroke drawn
  // by hand shares the scale (0.85 to 1.15) and the angle (within 8 degrees).
  std::mt19937 rng = Seeded(0xFFFF, 1);
  handScale_ = 1 + Spread(rng, kScaleSpread);
  handAngle_ = Spread(rng, kAngleSpread) * kPi / 180;
}

std::mt19937 CStrokeDrawer::Seeded(size_t stroke, uint32_t salt) const {
  // The canvas size is part of the seed, so the same character drawn at another size gets
  // different noise.
  std::seed_seq seed{key_, uint32_t(stroke), salt, uint32_t(pixels_)};
  return std::mt19937(seed);
}

ShapeLine CStrokeDrawer::OnCanvas(size_t stroke) const {
  // At 80 pixels, grid point 12 lands at 40, the middle of the box.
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
  // One of eight directions at 45-degree steps, a quarter of the box away: 20 pixels on an
  // 80-pixel canvas.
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
    // Each axis moves by up to 3% of the box: ±2.4 pixels at 80, rounded to whole pixels.
    p.x += int32_t(std::lround(Spread(rng, jitter)));
    p.y += int32_t(std::lround(Spread(rng, jitter)));
  }
  return samples;
}

CharacterForm CStrokeDrawer::SeededForm(const FormRange& range, uint32_t salt) const {
  std::mt19937 rng = Seeded(0xFFFE, salt);
  CharacterForm form;
  // Size is uniform and aspect log-uniform, so width/height equals aspect and width×height equals
  // size²: size 0.9 with aspect 1.21 gives 0.99 by about 0.818.
  const double size = range.minSize + Unit(rng) * (range.maxSize - range.minSize);
  const double aspect = std::exp(std::log(range.minAspect) + Unit(rng) * std::log(range.maxAspect / range.minAspect));
  form.width = size * std::sqrt(aspect);
  form.height = size / std::sqrt(aspect);
  form.slant = Spread(rng, range.slant);
  form.degrees = Spread(rng, range.degrees);
  form.noisy = true;
  // The ink's extent about the centre decides where the character fits.
  form.centreX = form.centreY = 0;
  const InkBox ink = InkBounds(form);
  const auto place = [&](double low, double high) {
    // Centres between these box fractions keep the ink, widened to include the centre, within the
    // canvas: ink from -30 to 30 on 80 pixels gives 0.375 to 0.625. When no such range exists, the
    // ink's midpoint goes to the middle of the box.
    const double from = -low / pixels_, to = 1 - high / pixels_;
    return from < to ? from + Unit(rng) * (to - from) : 0.5 - (low + high) / 2 / pixels_;
  };
  form.centreX = place(std::min(0.0, ink.left), std::max(0.0, ink.right));
  form.centreY = place(std::min(0.0, ink.top), std::max(0.0, ink.bottom));
  return form;
}

CStrokeDrawer::InkBox CStrokeDrawer::InkBounds(const CharacterForm& form) const {
  // The box starts inverted so that the first point sets every side; with no paths, the infinities
  // come back unchanged.
  InkBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (size_t k = 0; k < paths_.size(); ++k) {
    for (const ShapePoint& p : InForm(k, form)) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.top = std::min(box.top, p.y);
      box.bottom = std::max(box.bottom, p.y);
    }
  }
  return box;
}

ShapeLine CStrokeDrawer::InForm(size_t stroke, const CharacterForm& form) const {
  const double angle = form.degrees * kPi / 180, c = std::cos(angle), s = std::sin(angle);
  ShapeLine line;
  for (const ShapePoint& g : paths_[stroke]) {
    // Centred on 12, scaled by the form and sheared by slant, then rotated, placed and scaled to
    // pixels: grid (24, 12) in an unrotated form one box wide, centred at 0.5, lands at (80, 40)
    // on 80 pixels.
    const double y = (g.y - 12) / 24 * form.height;
    const double x = (g.x - 12) / 24 * form.width - form.slant * y;
    line.push_back({(form.centreX + x * c - y * s) * pixels_, (form.centreY + x * s + y * c) * pixels_});
  }
  return line;
}

double CStrokeDrawer::InkSize(const CharacterForm& form) const {
  const InkBox ink = InkBounds(form);
  return std::max(ink.right - ink.left, ink.bottom - ink.top);
}

CanvasStroke CStrokeDrawer::WithNoise(ShapeLine line, bool noisy, std::mt19937& rng) const {
  // A form without noise draws nothing from rng.
  if (!noisy) return Stylus(line);
  const double length = LineLength(line);
  // Each end a little over or short.
  const double start = Spread(rng, kEndSpread) * length, end = Spread(rng, kEndSpread) * length;
  // A negative spread lengthens that end here, while a positive one is trimmed by Cut below: with
  // a length of 40, a start of -1.2 extends the line by 1.2 pixels.
  line = Extended(line, -start, true);
  line = Extended(line, -end, false);
  line = Cut(line, std::max(0.0, start), LineLength(line) - std::max(0.0, end));
  // One stroke in four gets a hook of 2% to 4% of the box in any direction.
  if (Unit(rng) < kHookChance && line.size() > 1) {
    const double turn = Unit(rng) * 2 * kPi, hook = (0.5 + Unit(rng) / 2) * kHookSize * pixels_;
    line.push_back({line.back().x + hook * std::cos(turn), line.back().y + hook * std::sin(turn)});
  }
  const double jitter = kFormJitter * pixels_;
  CanvasStroke samples;
  for (const ShapePoint& p : UnevenSamples(line, rng)) {
    samples.push_back({int32_t(std::lround(p.x + Spread(rng, jitter))), int32_t(std::lround(p.y + Spread(rng, jitter)))});
  }
  return samples;
}

CanvasStroke CStrokeDrawer::Written(size_t stroke, const CharacterForm& form, uint32_t take) const {
  // Seeding costs more than drawing: only a noisy stylus is seeded.
  if (!form.noisy) return Stylus(InForm(stroke, form));
  std::mt19937 rng = Seeded(stroke, 10 + take);
  return WithNoise(InForm(stroke, form), true, rng);
}

CanvasStroke CStrokeDrawer::WrittenMoved(size_t stroke, const CharacterForm& form, double dx, double dy) const {
  // Salt 10 is the one Written uses for take 0, so this stroke gets the same draws, shifted by the
  // offset.
  std::mt19937 rng = Seeded(stroke, 10);
  ShapeLine line = InForm(stroke, form);
  for (ShapePoint& p : line) p = {p.x + dx, p.y + dy};
  return WithNoise(line, form.noisy, rng);
}

CanvasStroke CStrokeDrawer::WrittenBackwards(size_t stroke, const CharacterForm& form) const {
  // The draws are the same as for the forward writing, but they apply to the reversed line.
  std::mt19937 rng = Seeded(stroke, 10);
  ShapeLine line = InForm(stroke, form);
  std::reverse(line.begin(), line.end());
  return WithNoise(line, form.noisy, rng);
}

ShapePoint CStrokeDrawer::SeededDirection(size_t stroke, uint32_t salt) const {
  std::mt19937 rng = Seeded(stroke, salt);
  // The diagonals are unit vectors too, so a scaled direction moves the same distance whichever of
  // the eight it is.
  const double angle = double(rng() % 8) * kPi / 4;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace bmtool
