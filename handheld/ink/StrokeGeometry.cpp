#include "handheld/ink/StrokeGeometry.h"

#include <cmath>

namespace {

double Distance(ShapePoint a, ShapePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

ShapeLine ToShapeLine(const std::vector<StrokePoint>& points) {
  ShapeLine line;
  line.reserve(points.size());
  for (const StrokePoint& p : points) line.push_back({double(p.x), double(p.y)});
  return line;
}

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
  const double step = length / double(count > 1 ? count - 1 : 1);
  size_t segment = 1;
  double walked = 0;  // length of the line before `segment`
  for (size_t i = 0; i < count; ++i) {
    const double at = i + 1 == count ? length : step * double(i);
    while (segment + 1 < line.size() && walked + Distance(line[segment - 1], line[segment]) < at) {
      walked += Distance(line[segment - 1], line[segment]);
      ++segment;
    }
    const ShapePoint a = line[segment - 1], b = line[segment];
    const double piece = Distance(a, b);
    const double t = piece > 0 ? std::fmin(1.0, std::fmax(0.0, (at - walked) / piece)) : 0.0;
    out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  }
  return out;
}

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
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  if (n == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += Distance(a[i], b[i]);
  return sum / double(n);
}

double MeanShapeDistance(const ShapeLine& a, const ShapeLine& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  if (n == 0) return 0;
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
