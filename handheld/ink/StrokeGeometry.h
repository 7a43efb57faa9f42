#pragma once
// Plane geometry of strokes for comparing a drawn stroke with a stored path:
// equal-step resampling by length, centroids, point-to-point distances and
// the scale and shift that carry grid paths onto a learner's ink.

#include <cstddef>
#include <vector>

#include "handheld/ink/StrokePath.h"

struct ShapePoint {
  double x = 0;
  double y = 0;
};
using ShapeLine = std::vector<ShapePoint>;

ShapeLine ToShapeLine(const std::vector<StrokePoint>& points);
double LineLength(const ShapeLine& line);
// `count` points at equal steps along the line, first and last included; a
// line of one point (or none) gives that point repeated (or the origin).
ShapeLine ResampleLine(const ShapeLine& line, size_t count);
ShapePoint Centroid(const ShapeLine& line);
// Mean distance between the points of two lines of equal length, taken in order.
double MeanPointDistance(const ShapeLine& a, const ShapeLine& b);
// The same after moving b so that both centroids coincide: shape alone.
double MeanShapeDistance(const ShapeLine& a, const ShapeLine& b);

// x' = scale * x + dx, y' = scale * y + dy.
struct ShapeTransform {
  double scale = 1;
  double dx = 0;
  double dy = 0;
  ShapePoint Apply(ShapePoint p) const { return {scale * p.x + dx, scale * p.y + dy}; }
  ShapeLine Apply(const ShapeLine& line) const;
};

// The transform that carries `from` closest onto `to` (least squares over
// corresponding points). False when `from` has no spread to take a scale
// from (every point the same) or the best scale is not positive.
bool FitTransform(const ShapeLine& from, const ShapeLine& to, ShapeTransform& fit);
