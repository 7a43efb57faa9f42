/*
 * Compares strokes as plane polylines. ToShapeLine turns grid points into doubles, and
 * ResampleLine gives two lines the same number of points at equal steps of length. The mean
 * distances and both fits can then pair points by index. FitTransform finds a uniform scale and
 * shift in closed form. FitBoundedAffine solves weighted, regularised normal equations for a
 * scale-and-rotation plus a stretch through Solve4, then clamps the result to AffineBounds. The
 * functions share no state; the pull constants set how firmly the parts the points leave open are
 * held to a plain form.
 */
#include "handheld/ink/StrokeGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

double Distance(ShapePoint a, ShapePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Pulls toward a plain scale and rotation and toward the prior scale, as
// shares of the points' own spread: weak enough that real proportions and
// slant win, strong enough to settle what the points leave open.
constexpr double kStretchPull = 0.15;
constexpr double kTurnPull = 0.05;
constexpr double kScalePull = 0.001;
// The pulls are multiplied by the spread plus this, so a single point (spread 0) still keeps every
// diagonal entry above Solve4's 1e-12 limit. For example, m[0][0] gets 0.001 * 1e-6 = 1e-9, and
// the solution is p = priorScale with q, u and v zero.
constexpr double kEmptyPull = 1e-6;

// Solves the 4 x 4 system m * x = r by elimination with pivoting.
bool Solve4(double m[4][4], double r[4], double x[4]) {
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
    }
    if (std::fabs(m[pivot][col]) < 1e-12) return false;
    // Swaps whole rows of m together with their right-hand sides.
    std::swap(m[col], m[pivot]);
    std::swap(r[col], r[pivot]);
    for (int row = col + 1; row < 4; ++row) {
      const double f = m[row][col] / m[col][col];
      for (int k = col; k < 4; ++k) m[row][k] -= f * m[col][k];
      r[row] -= f * r[col];
    }
  }
  // Back substitution runs from the last unknown up, each row using the unknowns already found.
  for (int col = 3; col >= 0; --col) {
    double v = r[col];
    for (int k = col + 1; k < 4; ++k) v -= m[col][k] * x[k];
    x[col] = v / m[col][col];
  }
  return true;
}

}  // namespace

ShapeLine ToShapeLine(const std::vector<StrokePoint>& points) {
  ShapeLine line;
  line.reserve(points.size());
  for (const StrokePoint& p : points) line.push_back({double(p.x), double(p.y)});
  return line;
}

// Sum of the segment lengths, which is 0 for fewer than two points.
double LineLength(const ShapeLine& line) {
  double length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
  return length;
}

ShapeLine ResampleLine(const ShapeLine& line, size_t count) {
  ShapeLine out;
  if (count == 0) return out;
  out.reserve(count);
  const double length = LineLength(line);
  if (line.size() < 2 || length <= 0) {
    out.assign(count, line.empty() ? ShapePoint{} : line.front());
    return out;
  }
  // Example: the line (0,0)-(10,0) with count 3 has step 5 and gives (0,0), (5,0), (10,0). With
  // count 1, the only point sits at the full length, so it is the last point.
  const double step = length / double(count > 1 ? count - 1 : 1);
  size_t segment = 1;
  double walked = 0;  // length of the line before `segment`
  for (size_t i = 0; i < count; ++i) {
    // The last point is placed at the full length rather than at step * (count - 1), so rounding
    // cannot leave it short of the end.
    const double at = i + 1 == count ? length : step * double(i);
    // `at` only grows, so the segment index only moves forward. It stops at the last segment even
    // when `at` runs past that segment.
    while (segment + 1 < line.size() && walked + Distance(line[segment - 1], line[segment]) < at) {
      walked += Distance(line[segment - 1], line[segment]);
      ++segment;
    }
    const ShapePoint a = line[segment - 1], b = line[segment];
    const double piece = Distance(a, b);
    // t is clamped to [0, 1], and a zero-length segment gives its start point.
    const double t = piece > 0 ? std::fmin(1.0, std::fmax(0.0, (at - walked) / piece)) : 0.0;
    out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  }
  return out;
}

// An empty line gives the origin.
ShapePoint Centroid(const ShapeLine& line) {
  ShapePoint c;
  if (line.empty()) return c;
  for (const ShapePoint& p : line) {
    c.x += p.x;
    c.y += p.y;
  }
  return {c.x / double(line.size()), c.y / double(line.size())};
}

double MeanPointDistance(const ShapeLine& a, const ShapeLine& b) {
  // Only the first n points of each line are paired; with no points the result is 0.
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  if (n == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += Distance(a[i], b[i]);
  return sum / double(n);
}

double MeanShapeDistance(const ShapeLine& a, const ShapeLine& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  if (n == 0) return 0;
  // The centroids are taken over the whole lines, not only over the paired points.
  const ShapePoint ca = Centroid(a), cb = Centroid(b);
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += Distance({a[i].x - ca.x, a[i].y - ca.y}, {b[i].x - cb.x, b[i].y - cb.y});
  return sum / double(n);
}

ShapeLine ShapeTransform::Apply(const ShapeLine& line) const {
  ShapeLine out;
  out.reserve(line.size());
  for (const ShapePoint& p : line) out.push_back(Apply(p));
  return out;
}

// Least squares for one scale shared by x and y, with no rotation: scale = cross / spread over
// centred points, then the shift carries from's centroid onto to's. Example: (0,0),(2,0) onto
// (1,1),(5,1) gives spread 2, cross 4, scale 2, dx 1, dy 1. The same target reversed gives cross
// -4, and the fit fails.
bool FitTransform(const ShapeLine& from, const ShapeLine& to, ShapeTransform& fit) {
  const size_t n = from.size() < to.size() ? from.size() : to.size();
  if (n == 0) return false;
  const ShapeLine a(from.begin(), from.begin() + n), b(to.begin(), to.begin() + n);
  const ShapePoint ca = Centroid(a), cb = Centroid(b);
  double spread = 0, cross = 0;
  for (size_t i = 0; i < n; ++i) {
    const double ax = a[i].x - ca.x, ay = a[i].y - ca.y;
    spread += ax * ax + ay * ay;
    cross += ax * (b[i].x - cb.x) + ay * (b[i].y - cb.y);
  }
  if (spread <= 1e-9 || cross <= 0) return false;
  fit.scale = cross / spread;
  fit.dx = cb.x - fit.scale * ca.x;
  fit.dy = cb.y - fit.scale * ca.y;
  return true;
}

ShapeLine ShapeAffine::Apply(const ShapeLine& line) const {
  ShapeLine out;
  out.reserve(line.size());
  for (const ShapePoint& p : line) out.push_back(Apply(p));
  return out;
}

// The square root of the absolute determinant, so a mirrored transform also gives a positive
// scale.
double ShapeAffine::Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

bool FitBoundedAffine(const ShapeLine& from, const ShapeLine& to, const std::vector<double>& weights,
                      double priorScale, const AffineBounds& bounds, ShapeAffine& fit) {
  const size_t n = from.size() < to.size() ? from.size() : to.size();
  if (n == 0) return false;
  // Points past the end of `weights` weigh 1.
  const auto weight = [&weights](size_t i) { return i < weights.size() ? weights[i] : 1.0; };
  ShapePoint ca, cb;
  double total = 0;
  for (size_t i = 0; i < n; ++i) {
    const double w = weight(i);
    ca = {ca.x + w * from[i].x, ca.y + w * from[i].y};
    cb = {cb.x + w * to[i].x, cb.y + w * to[i].y};
    total += w;
  }
  // Also false for a zero, negative or NaN weight total.
  if (!(total > 0)) return false;
  ca = {ca.x / total, ca.y / total};
  cb = {cb.x / total, cb.y / total};
  const ShapeLine& a = from;
  const ShapeLine& b = to;
  // The matrix as scale-and-rotation (p, q) plus stretch (u, v):
  // [[p + u, v - q], [q + v, p - u]], each output row linear in (p, q, u, v).
  double m[4][4] = {}, r[4] = {}, spread = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = a[i].x - ca.x, y = a[i].y - ca.y;
    const double tx = b[i].x - cb.x, ty = b[i].y - cb.y;
    // Coefficients of (p, q, u, v) for a centred point: x' = p x - q y + u x + v y and y' = q x +
    // p y - u y + v x. The loops add each point's weighted normal equations.
    const double rows[2][4] = {{x, -y, x, y}, {y, x, -y, x}};
    const double targets[2] = {tx, ty};
    const double w = weight(i);
    for (int o = 0; o < 2; ++o) {
      for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) m[j][k] += w * rows[o][j] * rows[o][k];
        r[j] += w * rows[o][j] * targets[o];
      }
    }
    spread += w * (x * x + y * y);
  }
  // The pulls are shares of the weighted spread, so they keep the same relative strength at any
  // size of writing; only settledSpread is absolute.
  const double pull = spread + kEmptyPull;
  // Ridge terms: p is drawn toward priorScale, q toward 0 (no turn), and u and v toward 0 (no
  // stretch).
  m[0][0] += kScalePull * pull;
  r[0] += kScalePull * pull * priorScale;
  m[1][1] += kTurnPull * pull;
  m[2][2] += kStretchPull * pull + bounds.settledSpread;
  m[3][3] += kStretchPull * pull + bounds.settledSpread;
  double x[4] = {priorScale, 0, 0, 0};
  if (!Solve4(m, r, x)) return false;
  double p = x[0], q = x[1], u = x[2], v = x[3];
  // Held within the bounds: the scale, the turn, then the stretch against the scale.
  double scale = std::hypot(p, q), angle = std::atan2(q, p);
  // A zero or NaN scale falls back to priorScale with no turn.
  if (!(scale > 0)) scale = priorScale, angle = 0;
  scale = std::min(std::max(scale, bounds.minScale), bounds.maxScale);
  angle = std::min(std::max(angle, -bounds.maxRadians), bounds.maxRadians);
  p = scale * std::cos(angle);
  q = scale * std::sin(angle);
  const double stretch = std::hypot(u, v);
  // The stretch is shrunk along its own direction to maxStretch times the clamped scale. For
  // example, maxStretch 0.2 with scale 3 caps it at 0.6.
  if (stretch > bounds.maxStretch * scale) {
    u *= bounds.maxStretch * scale / stretch;
    v *= bounds.maxStretch * scale / stretch;
  }
  fit.a = p + u;
  fit.b = v - q;
  fit.c = q + v;
  fit.d = p - u;
  // The shift carries the weighted centroid of `from` onto that of `to`.
  fit.dx = cb.x - (fit.a * ca.x + fit.b * ca.y);
  fit.dy = cb.y - (fit.c * ca.x + fit.d * ca.y);
  return true;
}
