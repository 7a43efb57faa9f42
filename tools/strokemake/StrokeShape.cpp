/*
 * Turns unit-box polylines into what a stroke file needs. Resample walks a polyline at equal
 * lengths, and the other functions build on it. GridTrail resamples at a quarter cell and maps the
 * points to grid cells. SmallTrail joins the 16-cell trails of all strokes and thins them to the
 * record limit. StrokeFeedbackCodes scales to canvas pixels, resamples at one pixel and takes
 * direction codes between the first, middle and last points.
 */
#include "tools/strokemake/StrokeShape.h"

#include <algorithm>
#include <cmath>

#include "handheld/ink/DirectionCode.h"

namespace strokemake {

namespace {

double Distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

int Cell(double v, int size) {
  // For example, v = 1.0 on a 16 grid gives 16, which clamps to 15; negative values clamp to 0.
  const int cell = static_cast<int>(std::floor(v * size));
  return std::clamp(cell, 0, size - 1);
}

}  // namespace

Polyline Resample(const Polyline& line, double step) {
  Polyline out;
  if (line.empty()) return out;
  out.push_back(line.front());
  double carried = 0;  // length walked since the last sample
  for (size_t i = 1; i < line.size(); ++i) {
    const Point& a = line[i - 1];
    const Point& b = line[i];
    const double length = Distance(a, b);
    if (length <= 0) continue;
    // along is the distance into this segment of the next sample. After the inner loop the last
    // sample sits at along - step, so carried becomes what is left of the segment. Example at step
    // 1 over segments of 0.1 and 2.4: the first segment carries 0.1, and the second samples at 0.9
    // and 1.9 (x = 1 and 2) and carries 0.5.
    double along = step - carried;
    while (along <= length) {
      const double t = along / length;
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      along += step;
    }
    carried = length - (along - step);
  }
  const Point& last = line.back();
  // The end is added unless the last sample already landed on it within a tiny tolerance, so a
  // sample falling exactly on the end is not doubled.
  if (out.size() == 1 || Distance(out.back(), last) > step * 1e-6) out.push_back(last);
  // A polyline of zero length reaches here with its first point twice; dropping one leaves a
  // single point.
  if (out.size() == 2 && Distance(out[0], out[1]) == 0) out.pop_back();
  return out;
}

Polyline Scaled(const Polyline& line, double scale) {
  Polyline out = line;
  for (Point& p : out) {
    p.x *= scale;
    p.y *= scale;
  }
  return out;
}

std::vector<StrokePoint> GridTrail(const Polyline& unitLine, int size) {
  std::vector<StrokePoint> cells;
  // A quarter-cell step moves each sample less than a cell in either axis, so consecutive cells
  // differ by at most one per axis.
  for (const Point& p : Resample(unitLine, 0.25 / size)) {
    const StrokePoint cell{Cell(p.x, size), Cell(p.y, size)};
    if (cells.empty() || !(cells.back() == cell)) cells.push_back(cell);
  }
  return cells;
}

std::vector<StrokePoint> SmallTrail(const CharacterShape& shape) {
  std::vector<std::vector<StrokePoint>> strokes;
  size_t total = 0;
  for (const Polyline& line : shape) {
    strokes.push_back(GridTrail(line, 16));
    total += strokes.back().size();
  }
  // Thin every stroke by the same factor, keeping its first and last cell.
  const size_t limit = CStrokePath::kMaxPoints;
  std::vector<StrokePoint> trail;
  for (const auto& stroke : strokes) {
    if (total <= limit || stroke.size() <= 2) {
      trail.insert(trail.end(), stroke.begin(), stroke.end());
      continue;
    }
    // Each stroke keeps its share of the limit, with at least 2 cells. The indices spread from 0
    // to size-1, so 10 cells with keep 4 take indices 0, 3, 6 and 9. Integer division rounds each
    // share down, so the sum stays within the limit unless the minimum of two raises it.
    const size_t keep = std::max<size_t>(2, stroke.size() * limit / total);
    for (size_t i = 0; i < keep; ++i) trail.push_back(stroke[i * (stroke.size() - 1) / (keep - 1)]);
  }
  if (trail.size() > limit) trail.resize(limit);  // only with more than 127 strokes
  return trail;
}

FeedbackCodes StrokeFeedbackCodes(const Polyline& unitLine) {
  const Polyline points = Resample(Scaled(unitLine, kCanvasCharacterPixels), 1.0);
  // Resample returns nothing only for an empty polyline; all three codes are then 5.
  if (points.empty()) return {5, 5, 5};
  auto at = [&](size_t i) { return StrokePoint{static_cast<int>(std::lround(points[i].x)),
                                               static_cast<int>(std::lround(points[i].y))}; };
  // The points are one pixel apart, so the middle index is the midpoint by length, not by source
  // points.
  const StrokePoint first = at(0), middle = at(points.size() / 2), last = at(points.size() - 1);
  FeedbackCodes codes;
  codes.firstToMiddle = static_cast<uint8_t>(GetDirectionCode(first.x, first.y, middle.x, middle.y));
  codes.middleToLast = static_cast<uint8_t>(GetDirectionCode(middle.x, middle.y, last.x, last.y));
  codes.firstToLast = static_cast<uint8_t>(GetDirectionCode(first.x, first.y, last.x, last.y));
  return codes;
}

}  // namespace strokemake
