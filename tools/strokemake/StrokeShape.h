#pragma once
// A stroke as the sources give it (a polyline in a unit box, x right, y down)
// and what the stroke files need of it: equal-step resampling, grid trails
// and the three feedback direction codes.

#include <cstdint>
#include <vector>

#include "handheld/ink/StrokePath.h"

namespace strokemake {

struct Point {
  double x = 0;
  double y = 0;
};
using Polyline = std::vector<Point>;
// A character: its strokes in stroke order, each in the unit box.
using CharacterShape = std::vector<Polyline>;

// The feedback codes are taken as if the character were written in a box of
// this many canvas pixels, the size a learner writes one character at on the
// handheld's canvas; vectors below 5 pixels are "short" at this scale.
constexpr double kCanvasCharacterPixels = 80.0;

// Points at equal steps along the polyline, as a steady hand would draw it:
// the first point, one every `step` of length, and the last point.
Polyline Resample(const Polyline& line, double step);

// The polyline scaled by `scale`.
Polyline Scaled(const Polyline& line, double scale);

// The stroke on a size x size grid: resampled finely, cut to cells (clamped
// to the grid), with repeated neighbouring cells dropped.
std::vector<StrokePoint> GridTrail(const Polyline& unitLine, int size);

// All strokes' trails on the 16 x 16 grid joined in writing order, thinned
// evenly when longer than a trail record holds (255 points).
std::vector<StrokePoint> SmallTrail(const CharacterShape& shape);

struct FeedbackCodes {
  uint8_t firstToMiddle = 0;
  uint8_t middleToLast = 0;
  uint8_t firstToLast = 0;
};
// Codes of the stroke resampled at 1-pixel steps at the canvas scale, taken
// exactly as the judge takes them from a drawn stroke.
FeedbackCodes StrokeFeedbackCodes(const Polyline& unitLine);

}  // namespace strokemake
