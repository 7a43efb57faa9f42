#pragma once
// Canvas strokes made from a character's stored large paths, as a learner's
// stylus would leave them, for measuring the judges: drawn faithfully, by a
// hand (seeded jitter, scale, rotation and trimmed ends), backwards, the
// next stroke in place of the expected one, or moved aside.

#include <cstdint>
#include <random>
#include <vector>

#include "handheld/ink/StrictStrokeJudge.h"

namespace bmtool {

using CanvasStroke = std::vector<StrokePoint>;

class CStrokeDrawer {
 public:
  // The character of `key` on a canvas of `pixels` x `pixels`, its grid
  // filling the canvas.
  CStrokeDrawer(const GridPaths& paths, int pixels, uint32_t key);

  CanvasStroke Faithful(size_t stroke) const;
  // The same hand draws every stroke of the character (one scale and
  // rotation); each stroke gets its own trimmed ends and jittered samples.
  CanvasStroke Hand(size_t stroke) const;
  CanvasStroke Reversed(size_t stroke) const;
  // Moved by a quarter of the box in one of eight seeded directions.
  CanvasStroke Shifted(size_t stroke) const;

 private:
  ShapeLine OnCanvas(size_t stroke) const;
  std::mt19937 Seeded(size_t stroke, uint32_t salt) const;

  const GridPaths& paths_;
  double pixels_;
  uint32_t key_;
  double handScale_ = 1;
  double handAngle_ = 0;
};

// Stylus samples along a line at steady steps of a few pixels, rounded to
// canvas pixels.
CanvasStroke Stylus(const ShapeLine& line);

}  // namespace bmtool
