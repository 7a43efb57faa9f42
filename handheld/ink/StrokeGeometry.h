#pragma once
// Plane geometry of strokes for comparing a drawn stroke with a stored path:
// equal-step resampling by length, centroids, point-to-point distances and
// the transforms that carry grid paths onto a learner's ink.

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

// x' = a * x + b * y + dx, y' = c * x + d * y + dy.
struct ShapeAffine {
  double a = 1, b = 0, c = 0, d = 1;
  double dx = 0, dy = 0;
  ShapePoint Apply(ShapePoint p) const { return {a * p.x + b * p.y + dx, c * p.x + d * p.y + dy}; }
  ShapeLine Apply(const ShapeLine& line) const;
  // The mean scale: the root of the area's scale.
  double Scale() const;
};

// How far a learner's writing may stray from the stored character's shape:
// scale (carried units per stored unit), rotation, and the part that is
// neither (proportions and slant) against the scale.
struct AffineBounds {
  double minScale = 0;
  double maxScale = 0;
  double maxRadians = 0;
  double maxStretch = 0;
  // The spread (sum of squared distances from the centre) of points that the
  // pull toward a plain scale and rotation weighs as, besides the points'
  // own: few points, or points along one line, are held to the plain form.
  double settledSpread = 0;
};

// The affine transform that carries `from` closest onto `to` (least squares
// over corresponding points), drawn toward a plain scale and rotation where
// the points leave it open (a stroke in one direction says nothing of the
// other's scale), toward `priorScale` where they give no scale at all, and
// then held within `bounds`. `weights` (one a point, or empty for all 1)
// weigh the points. False without points.
bool FitBoundedAffine(const ShapeLine& from, const ShapeLine& to, const std::vector<double>& weights,
                      double priorScale, const AffineBounds& bounds, ShapeAffine& fit);
