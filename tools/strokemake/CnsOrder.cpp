#include "tools/strokemake/CnsOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strokemake {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Resampling step of the geometry, in the unit box.
constexpr double kStep = 0.005;
// Taking a class that is not the stroke's primary costs as much as moving
// the stroke this many places.
constexpr double kAlternativePenalty = 3.0;
// Keeps two strokes of one class in drawn order when crossing them would
// cost the same; small enough never to outweigh one place of movement.
constexpr double kOrderTieBreak = 1e-5;
constexpr double kForbidden = 1e6;
// A style variant costs more than any matching of exact classes can (a
// character's strokes moving a few hundred places in all), and less than a
// forbidden pairing.
constexpr double kStyleVariantPenalty = 1e4;
// An exact matching that moves strokes far is an order constructed to fit
// the classes; the drawing's own order, read with in-place style variants,
// is one a person wrote and wins. The penalty ranks a far matching after
// every reading with variants.
constexpr size_t kFarPlaces = 2;
constexpr size_t kFarStrokes = 1;
constexpr double kFarMovePenalty = 1e5;
// A stroke whose heading swings through this many degrees turns (乚, ㇃),
// even with no sharp corner; a curved 丿 stays well below it.
constexpr double kTurningRange = 80.0;
// On a grid, a first or last step turning this far from the rest of the
// path may be a corner whose leg is a single cell.
constexpr double kGridEndTurn = 80.0;

unsigned Bit(int c) { return 1u << c; }

// The drawn strokes that are one stroke written in two styles, from the
// places where the drawings and Taiwan's sequences differ by class alone:
// no longer than a dot's reach, a dot, a short horizontal or rising stroke
// and a short 丿 are one (令, the 肉 radical, the top of 戶); no steeper
// than 60 degrees, a horizontal and a 丿 (the top of 壬, the first stroke
// of 匕); a long flat stroke is the right-falling one of 辶; and a steep
// stroke is a vertical with or without its hook (示 in 票, 予).
constexpr double kDotReach = 0.3;
constexpr double kFlatSteepness = 60.0;
constexpr double kFlatFallLength = 0.5;
constexpr double kFlatFallSteepness = 15.0;
constexpr double kVerticalSteepness = 55.0;

// The classes a stroke of class `c`, `length` long, whose chord heads
// `angle` degrees, may stand for as the same stroke in another style.
unsigned StyleVariantsOf(int c, double length, double angle) {
  const double steepness = std::fabs(std::remainder(angle, 180.0));  // 0 flat, 90 vertical
  const bool dot = length <= kDotReach;
  switch (c) {
    case 1:
      return (steepness <= kFlatSteepness ? Bit(3) : 0) |
             (dot || (length >= kFlatFallLength && steepness <= kFlatFallSteepness) ? Bit(4) : 0);
    case 2:
      return steepness >= kVerticalSteepness ? Bit(5) : 0;
    case 3:
      return (steepness <= kFlatSteepness ? Bit(1) : 0) | (dot ? Bit(4) : 0);
    case 4:
      return dot ? Bit(1) | Bit(3) : 0;
    case 5:
      return steepness >= kVerticalSteepness ? Bit(2) : 0;
    default:
      return 0;
  }
}

double Distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Direction of travel from a to b in degrees: 0 right, 90 up, -90 down.
double Direction(const Point& a, const Point& b) { return std::atan2(a.y - b.y, b.x - a.x) * 180.0 / kPi; }

double TurnBetween(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// The lengths the geometry is judged at; a coarse grain widens them so that
// the steps of a grid path do not look like corners.
struct Scales {
  double fineWindow, coarseWindow;  // stretches over which a turn is measured
  double minLeg;                    // shortest leg that shows a direction
  double serif;                     // a corner this near the start is the brush's entry
  double hook;                      // a corner this near the end is a tiny hook
  double shortStroke, mediumStroke;
  double chunk;                     // step of the headings whose swing is measured
  double grain;
};

Scales ScalesFor(double grain) {
  return {std::max(0.035, 2.5 * grain), std::max(0.07, 4.0 * grain), std::max(0.012, 1.2 * grain),
          std::max(0.08, 2.5 * grain),  std::max(0.035, 3.5 * grain), std::max(0.15, 3.0 * grain),
          std::max(0.35, 6.0 * grain),  std::max(0.04, 3.0 * grain), grain};
}

// The stroke resampled, with its sharp corners and what the classes need.
struct Geometry {
  Polyline points;
  std::vector<double> along;    // arc length at each point
  std::vector<size_t> corners;  // points where the stroke turns sharply, serif and hook ends left out
  size_t begin = 0;             // first point after an entry serif
  size_t end = 0;               // last point before a tiny end hook
  bool tinyHook = false;
  bool serif = false;
  std::vector<double> turns;    // how sharply each point turns, at the sharpest scale
  double Length() const { return along.empty() ? 0 : along.back(); }
  // The first point at or past `length` along the stroke, from `from` on.
  size_t At(double length, size_t from) const {
    while (from < end && along[from] < length) ++from;
    return from;
  }
};

// Adds the sharpest point of each run of turns of at least `threshold`
// degrees measured over `window`, unless a corner already lies that near.
void FindCorners(Geometry& g, double window, double threshold, double minLeg, std::vector<size_t>& sharp) {
  const size_t n = g.points.size();
  const size_t w = std::max<size_t>(1, static_cast<size_t>(std::lround(window / kStep)));
  std::vector<double> turn(n, 0);
  for (size_t k = 1; k + 1 < n; ++k) {
    const Point& before = g.points[k >= w ? k - w : 0];
    const Point& after = g.points[std::min(n - 1, k + w)];
    if (Distance(before, g.points[k]) < minLeg || Distance(g.points[k], after) < minLeg) continue;
    turn[k] = TurnBetween(Direction(before, g.points[k]), Direction(g.points[k], after));
    g.turns[k] = std::max(g.turns[k], turn[k]);
  }
  for (size_t k = 1; k + 1 < n;) {
    if (turn[k] < threshold) {
      ++k;
      continue;
    }
    size_t best = k;
    for (; k + 1 < n && turn[k] >= threshold; ++k)
      if (turn[k] > turn[best]) best = k;
    const bool known = std::any_of(sharp.begin(), sharp.end(),
                                   [&](size_t s) { return std::fabs(g.along[best] - g.along[s]) <= window; });
    if (!known) sharp.push_back(best);
  }
}

Geometry Analyse(const Polyline& line, const Scales& s) {
  Geometry g;
  g.points = Resample(line, kStep);
  const size_t n = g.points.size();
  g.along.assign(n, 0);
  for (size_t i = 1; i < n; ++i) g.along[i] = g.along[i - 1] + Distance(g.points[i - 1], g.points[i]);
  g.end = n == 0 ? 0 : n - 1;
  if (n < 3) return g;
  // A sharp corner shows over a short stretch; one the drawing rounds off
  // (hanzi-writer cuts many corners with a diagonal) over a longer one.
  g.turns.assign(n, 0);
  std::vector<size_t> sharp;
  FindCorners(g, s.fineWindow, 55.0, s.minLeg, sharp);
  FindCorners(g, s.coarseWindow, 65.0, s.minLeg, sharp);
  std::sort(sharp.begin(), sharp.end());
  const double length = g.Length();
  for (size_t k : sharp) {
    if (g.along[k] < s.serif) {
      g.begin = k;
      g.serif = true;
    } else if (length - g.along[k] < s.hook) {
      if (!g.tinyHook) g.end = k;
      g.tinyHook = true;
    } else {
      g.corners.push_back(k);
    }
  }
  return g;
}

// How far the heading swings between its extremes along the body, leaving
// out the start, where the brush enters at an angle of its own.
double HeadingRange(const Geometry& g, const Scales& s) {
  const double body = g.along[g.end] - g.along[g.begin];
  size_t from = g.At(g.along[g.begin] + std::min(0.07, 0.25 * body), g.begin);
  if (g.along[g.end] - g.along[from] < 2 * s.chunk) return 0;
  std::vector<size_t> marks{from};
  for (size_t k = from; k <= g.end; ++k)
    if (g.along[k] - g.along[marks.back()] >= s.chunk) marks.push_back(k);
  double cumulative = 0, low = 0, high = 0, previous = 0;
  for (size_t i = 1; i < marks.size(); ++i) {
    const double heading = Direction(g.points[marks[i - 1]], g.points[marks[i]]);
    if (i > 1) {
      cumulative += std::remainder(heading - previous, 360.0);
      low = std::min(low, cumulative);
      high = std::max(high, cumulative);
    }
    previous = heading;
  }
  return high - low;
}

// The classes of a stroke with no corner heading `a` degrees, from its
// length and where it starts and ends heading; the bounds follow where the
// drawings' strokes of each class lie, and overlapping ranges give both
// classes.
StrokeClasses Sector(double a, bool isShort, bool isLong, double startHeading, double endHeading, double dip) {
  StrokeClasses c;
  auto set = [&](int primary, unsigned alternatives) {
    c.primary = primary;
    c.mask = alternatives | Bit(primary);
  };
  if (a > 45 && a <= 85) {
    set(4, Bit(1));  // rising steeply: a dot's class in 氵, a horizontal's in 扌
  } else if (a > 12 && a <= 45) {
    set(1, Bit(4));
  } else if (a >= -20 && a <= 12 && !isShort && (startHeading < -30 || (isLong && dip >= 0.045))) {
    set(4, Bit(1));
  } else if (a >= -10 && a <= 12) {
    set(1, 0);
  } else if (a >= -20 && a < -10) {
    set(1, Bit(4));
  } else if (a >= -30 && a < -20) {
    set(4, Bit(1));
  } else if (a >= -60 && a < -30) {
    set(4, 0);
  } else if (a >= -75 && a < -60) {
    set(4, Bit(2));  // also the slanting left side of a mainland 口
  } else if (a >= -80 && a < -75) {
    if (isShort)
      set(4, Bit(2));
    else
      set(2, Bit(4));
  } else if (a >= -85 && a < -80) {
    // A long vertical may stand for a hooked one whose hook the drawing leaves off.
    set(2, isLong ? Bit(5) : Bit(4));
  } else if (a >= -90 && a < -85) {
    set(2, (isLong ? Bit(5) : Bit(4)) | Bit(3));
  } else if (a >= -100 && a < -90) {
    if (isShort)
      set(4, Bit(2));
    else if (!isLong)
      set(2, Bit(4) | Bit(3));
    else if (endHeading < -115)
      set(3, Bit(2));
    else
      set(2, Bit(3) | Bit(5));
  } else if (a >= -110 && a < -100) {
    if (!isLong)
      set(2, Bit(3) | Bit(4));
    else if (endHeading < -120)
      set(3, Bit(2));
    else
      set(2, Bit(3));
  } else if (a >= -120 && a < -110) {
    if (isLong)
      set(3, Bit(2));
    else if (isShort)
      set(4, Bit(3) | Bit(2));
    else
      set(3, Bit(4) | Bit(2));
  } else if (a >= -150 && a < -120) {
    set(3, isLong ? 0 : Bit(4));
  } else if (a < -150 || a > 150) {
    set(3, 0);
  }
  return c;
}

StrokeClasses Straight(const Geometry& g, const Scales& s) {
  const Point& first = g.points[g.begin];
  const Point& last = g.points[g.end];
  const double length = Distance(first, last);
  const bool isShort = length < s.shortStroke;
  const bool isLong = !isShort && length >= s.mediumStroke;
  const double a = Direction(first, last);
  const double span = g.along[g.end] - g.along[g.begin];
  // A vertical that ends heading left is a left-falling stroke; a flat
  // stroke that starts heading down is a right-falling one (之, 辶).
  const double endHeading = Direction(g.points[g.At(g.along[g.begin] + 0.75 * span, g.begin)], last);
  const double startHeading = Direction(first, g.points[g.At(g.along[g.begin] + 0.3 * span, g.begin)]);
  // How far the body sags below the line from its start to its end: a flat
  // right-falling stroke dips and levels out where a horizontal runs straight.
  double dip = 0;
  for (size_t k = g.begin; k <= g.end; ++k) {
    const Point& p = g.points[k];
    if (length > 0) dip = std::max(dip, ((last.x - first.x) * (p.y - first.y) - (last.y - first.y) * (p.x - first.x)) / length);
  }
  StrokeClasses c = Sector(a, isShort, isLong, startHeading, endHeading, dip);
  if (s.grain > 0) {
    // On a grid the heading is known only to within a cell or two of the length.
    const double slack = std::atan2(1.5 * s.grain, std::max(length, 1e-9)) * 180.0 / kPi;
    for (double other : {a - slack, a + slack}) {
      const StrokeClasses near =
          Sector(std::remainder(other, 360.0), isShort, isLong, startHeading, endHeading, dip);
      c.mask |= near.mask;
      if (c.primary == 0) c.primary = near.primary;
    }
  }
  // A hook at the end, or on a grid a turn near the start, may be a
  // turning stroke's too short to see.
  if ((g.tinyHook || (s.grain > 0 && g.serif)) && c.primary != 0) c.mask |= Bit(5);
  return c;
}

StrokeClasses Classify(const Geometry& g, const Scales& s) {
  if (g.points.size() < 2 || g.Length() <= 0) return {4, Bit(4) | Bit(2) | Bit(3)};  // a bare touch of the pen
  if (g.corners.size() == 1) {
    // A vertical with a hook: Taiwan counts most as turning, some (示) as vertical.
    const size_t k = g.corners[0];
    const double hook = g.Length() - g.along[k];
    const double a = Direction(g.points[g.begin], g.points[k]);
    if (a >= -100 && a <= -80 && hook < 0.12 && hook < 0.25 * g.Length()) return {5, Bit(5) | Bit(2)};
  }
  if (!g.corners.empty()) {
    // On a grid a curve's end can look like a corner: one short of a right
    // angle leaves the straight classes possible.
    double sharpest = 0;
    for (size_t k : g.corners) sharpest = std::max(sharpest, g.turns[k]);
    if (s.grain <= 0 || sharpest >= 85.0) return {5, Bit(5)};
    StrokeClasses c = Straight(g, s);
    c.mask |= Bit(5);
    return c;
  }
  const double range = HeadingRange(g, s);
  if (range >= kTurningRange) {
    // The steps of a grid path swing the heading too: a milder swing there
    // may still be a straight stroke.
    if (s.grain <= 0 || range >= 1.5 * kTurningRange) return {5, Bit(5)};
    StrokeClasses c = Straight(g, s);
    c.mask |= Bit(5);
    return c;
  }
  return Straight(g, s);
}

// Minimum-cost assignment of rows to columns (the Hungarian method); the
// column each row takes.
std::vector<size_t> Assign(const std::vector<std::vector<double>>& cost) {
  const size_t n = cost.size();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> u(n + 1, 0), v(n + 1, 0);
  std::vector<size_t> p(n + 1, 0), way(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) {
    p[0] = i;
    size_t j0 = 0;
    std::vector<double> minv(n + 1, inf);
    std::vector<bool> used(n + 1, false);
    do {
      used[j0] = true;
      const size_t i0 = p[j0];
      double delta = inf;
      size_t j1 = 0;
      for (size_t j = 1; j <= n; ++j) {
        if (used[j]) continue;
        const double cur = cost[i0 - 1][j - 1] - u[i0] - v[j];
        if (cur < minv[j]) {
          minv[j] = cur;
          way[j] = j0;
        }
        if (minv[j] < delta) {
          delta = minv[j];
          j1 = j;
        }
      }
      for (size_t j = 0; j <= n; ++j) {
        if (used[j]) {
          u[p[j]] += delta;
          v[j] -= delta;
        } else {
          minv[j] -= delta;
        }
      }
      j0 = j1;
    } while (p[j0] != 0);
    do {
      const size_t j1 = way[j0];
      p[j0] = p[j1];
      j0 = j1;
    } while (j0 != 0);
  }
  std::vector<size_t> column(n);
  for (size_t j = 1; j <= n; ++j) column[p[j] - 1] = j - 1;
  return column;
}

// The matching of places [from, to) to the drawn strokes there, classes
// matched exactly, and its cost; infinite when nothing matches. `order`
// gets the drawn index of each of those places. With `besideVariants` a
// stroke may not leave its drawn place in a class that is a style variant
// of its primary: that is a variant in disguise, and variants stay in place.
double ExactCost(const std::vector<StrokeClasses>& classes, const std::vector<int>& sequence, size_t from,
                 size_t to, std::vector<size_t>& order, bool besideVariants = false) {
  const size_t n = to - from;
  if (n == 0) return 0;
  std::vector<std::vector<double>> cost(n, std::vector<double>(n, kForbidden));
  for (size_t j = 0; j < n; ++j) {
    for (size_t i = 0; i < n; ++i) {
      const StrokeClasses& c = classes[from + i];
      const int wanted = sequence[from + j];
      if (!c.Accepts(wanted)) continue;
      if (besideVariants && i != j && c.primary != wanted && IsStyleVariant(c, wanted)) continue;
      const double moved = std::fabs(static_cast<double>(j) - static_cast<double>(i));
      cost[j][i] = moved + kOrderTieBreak * moved * moved + (c.primary == wanted ? 0.0 : kAlternativePenalty);
    }
  }
  const std::vector<size_t> column = Assign(cost);
  double total = 0;
  for (size_t j = 0; j < n; ++j) {
    if (cost[j][column[j]] >= kForbidden) return std::numeric_limits<double>::infinity();
    total += cost[j][column[j]];
    order.push_back(from + column[j]);
  }
  return total;
}

// How many strokes an order moves: all but the longest run of strokes
// that keep their drawn order among themselves.
size_t StrokesMoved(const std::vector<size_t>& order) {
  std::vector<size_t> tails;  // patience sorting: the longest increasing subsequence
  for (size_t i : order) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), i);
    if (at == tails.end())
      tails.push_back(i);
    else
      *at = i;
  }
  return order.size() - tails.size();
}

// Whether an exact matching moves strokes further than a style alone
// explains: a stroke more than kFarPlaces from its drawn place, or more than
// one stroke out of the drawing's order.
bool MovesFar(const std::vector<size_t>& order) {
  if (StrokesMoved(order) > kFarStrokes) return true;
  for (size_t j = 0; j < order.size(); ++j) {
    if (order[j] > j + kFarPlaces || j > order[j] + kFarPlaces) return true;
  }
  return false;
}

// Whether the order puts a 丶 and a short 丿 in each other's drawn order,
// each of which could be the other's stroke in another style: that is the
// same pair mirrored (八 drawn for 丷) more likely than another order.
bool SwapsDotAndShortFall(const std::vector<StrokeClasses>& classes, const std::vector<size_t>& order) {
  for (size_t j = 0; j < order.size(); ++j) {
    for (size_t k = j + 1; k < order.size(); ++k) {
      const StrokeClasses& a = classes[order[j]];
      const StrokeClasses& b = classes[order[k]];
      if (order[j] > order[k] && a.primary + b.primary == 7 && (a.primary == 3 || a.primary == 4) &&
          IsStyleVariant(a, b.primary) && IsStyleVariant(b, a.primary))
        return true;
    }
  }
  return false;
}

// The matching and its cost; cost is infinite when nothing matches. Where
// the classes alone cannot be matched, or only by moving strokes far, up
// to MaxStyleVariants places may be taken by the drawn stroke at that very
// place as a style variant, provided no other stroke moves across it. A
// variant costs more than any exact matching that moves strokes little, and
// less than one that moves them far; beside variants at most one stroke moves, not in a class that
// its primary is a style variant of, and no 丶 and short 丿 change places: a
// drawing that differs by style is trusted to differ in little else. A
// stroke that a split or a join made (`made`) is never a variant, its
// classes being all that verifies the change.
double MatchCost(const std::vector<StrokeClasses>& classes, const std::vector<int>& sequence,
                 std::vector<size_t>& order, int* variants = nullptr, const std::vector<bool>& made = {},
                 bool* movedFar = nullptr) {
  order.clear();
  if (variants) *variants = 0;
  if (movedFar) *movedFar = false;
  const size_t n = sequence.size();
  if (classes.size() != n || n == 0) return std::numeric_limits<double>::infinity();
  const double exact = ExactCost(classes, sequence, 0, n, order);
  if (!std::isinf(exact) && !MovesFar(order)) return exact;
  const std::vector<size_t> exactOrder = order;
  order.clear();
  std::vector<size_t> candidates;
  for (size_t j = 0; j < n; ++j) {
    if (!classes[j].Accepts(sequence[j]) && IsStyleVariant(classes[j], sequence[j]) && !(j < made.size() && made[j]))
      candidates.push_back(j);
  }
  const size_t limit = std::min(MaxStyleVariants(n), candidates.size());
  std::vector<size_t> fixed, tried;
  double best = std::numeric_limits<double>::infinity();
  auto tryFixed = [&](auto&& self, size_t next, size_t count) -> void {
    if (fixed.size() < count) {
      for (size_t k = next; k < candidates.size(); ++k) {
        fixed.push_back(candidates[k]);
        self(self, k + 1, count);
        fixed.pop_back();
      }
      return;
    }
    // Two variants that would match if they changed places are an order
    // that differs, not a style.
    for (size_t a = 0; a < fixed.size(); ++a) {
      for (size_t b = a + 1; b < fixed.size(); ++b) {
        if (classes[fixed[a]].Accepts(sequence[fixed[b]]) && classes[fixed[b]].Accepts(sequence[fixed[a]])) return;
      }
    }
    // The places between variants are matched among the strokes drawn there.
    tried.clear();
    double total = static_cast<double>(count) * kStyleVariantPenalty;
    for (size_t k = 0, from = 0; k <= fixed.size() && total < best; ++k) {
      const size_t to = k < fixed.size() ? fixed[k] : n;
      total += ExactCost(classes, sequence, from, to, tried, true);
      if (k < fixed.size()) tried.push_back(fixed[k]);
      from = to + 1;
    }
    if (total < best && StrokesMoved(tried) <= 1 && !SwapsDotAndShortFall(classes, tried)) {
      best = total;
      order = tried;
    }
  };
  // Fewer variants first: one more always costs more than any matching with fewer.
  for (size_t count = 1; count <= limit && std::isinf(best); ++count) tryFixed(tryFixed, 0, count);
  if (std::isinf(best)) {
    order.clear();
    if (std::isinf(exact)) return best;
    order = exactOrder;
    if (movedFar) *movedFar = true;
    return exact + kFarMovePenalty;
  }
  if (variants) {
    for (size_t j = 0; j < n; ++j) *variants += classes[order[j]].Accepts(sequence[j]) ? 0 : 1;
  }
  return best;
}

// Where segment a-b crosses segment c-d, if it does.
bool Crossing(const Point& a, const Point& b, const Point& c, const Point& d, Point& at) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double denom = rx * sy - ry * sx;
  if (std::fabs(denom) < 1e-12) return false;
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denom;
  const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / denom;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  at = {a.x + t * rx, a.y + t * ry};
  return true;
}

bool FirstCrossing(const Polyline& h, const Polyline& v, Point& at) {
  for (size_t i = 1; i < h.size(); ++i)
    for (size_t j = 1; j < v.size(); ++j)
      if (Crossing(h[i - 1], h[i], v[j - 1], v[j], at)) return true;
  return false;
}

// One way to change a stroke: split it into two, or join it with the next.
struct Change {
  size_t stroke = 0;
  bool join = false;
  Polyline first, second;  // the pieces of a split; the joined stroke in `first`
};

constexpr double kShortestPiece = 0.03;
constexpr double kSplitBend = 35.0;
// The end of one stroke this near the start of the next may be one stroke.
constexpr double kJoinGap = 0.06;

std::vector<Change> SplitsOf(const CharacterShape& shape) {
  std::vector<Change> changes;
  const Scales scales = ScalesFor(0);
  for (size_t i = 0; i < shape.size(); ++i) {
    Change crossed{i, false, {}, {}};
    if (SplitCrossedHorizontal(shape, i, crossed.first, crossed.second)) changes.push_back(std::move(crossed));
    const Geometry g = Analyse(shape[i], scales);
    // Every bend is a place to try, milder ones too: the zigzag of 辶 bends
    // gently where Taiwan's strokes meet, and the classes verify the pieces.
    const size_t reach = static_cast<size_t>(std::lround(scales.fineWindow / kStep));
    for (size_t k = 1; k + 1 < g.turns.size(); ++k) {
      if (g.turns[k] < kSplitBend) continue;
      bool peak = true;
      for (size_t j = k >= reach ? k - reach : 0; j <= std::min(g.turns.size() - 1, k + reach) && peak; ++j)
        peak = g.turns[j] < g.turns[k] || (g.turns[j] == g.turns[k] && j >= k);
      if (!peak) continue;
      if (g.along[k] < kShortestPiece || g.Length() - g.along[k] < kShortestPiece) continue;
      Change split{i, false, {}, {}};
      split.first.assign(g.points.begin(), g.points.begin() + static_cast<std::ptrdiff_t>(k) + 1);
      split.second.assign(g.points.begin() + static_cast<std::ptrdiff_t>(k), g.points.end());
      changes.push_back(std::move(split));
    }
  }
  return changes;
}

std::vector<Change> JoinsOf(const CharacterShape& shape) {
  std::vector<Change> changes;
  for (size_t i = 0; i + 1 < shape.size(); ++i) {
    if (shape[i].empty() || shape[i + 1].empty() || Distance(shape[i].back(), shape[i + 1].front()) > kJoinGap)
      continue;
    Change join{i, true, shape[i], {}};
    join.first.insert(join.first.end(), shape[i + 1].begin(), shape[i + 1].end());
    changes.push_back(std::move(join));
  }
  return changes;
}

// The shape with the chosen changes made (none of them on the same stroke,
// nor a join on a stroke another change touches); `pieces` marks the pieces
// of a split, `made` those and the joined strokes.
bool Apply(const CharacterShape& shape, const std::vector<const Change*>& chosen, CharacterShape& out,
           std::vector<bool>& pieces, std::vector<bool>& made) {
  std::vector<const Change*> at(shape.size(), nullptr);
  for (const Change* c : chosen) {
    if (at[c->stroke] || (c->join && (c->stroke + 1 >= shape.size() || at[c->stroke + 1]))) return false;
    at[c->stroke] = c;
    if (c->join) at[c->stroke + 1] = c;
  }
  out.clear();
  pieces.clear();
  made.clear();
  for (size_t i = 0; i < shape.size(); ++i) {
    const Change* c = at[i];
    if (!c) {
      out.push_back(shape[i]);
      pieces.push_back(false);
      made.push_back(false);
    } else if (c->join) {
      if (c->stroke != i) continue;
      out.push_back(c->first);
      pieces.push_back(false);
      made.push_back(true);
    } else {
      out.push_back(c->first);
      out.push_back(c->second);
      pieces.insert(pieces.end(), {true, true});
      made.insert(made.end(), {true, true});
    }
  }
  return true;
}

// A piece of a split stroke that still bends is taken as turning too: the
// middle of Taiwan's four-stroke 辶 is such a bend, which the three-stroke
// drawings draw inside their zigzag.
constexpr double kPieceBend = 40.0;

std::vector<StrokeClasses> ClassesOf(const CharacterShape& shape, const std::vector<bool>& pieces = {}) {
  std::vector<StrokeClasses> classes;
  const Scales scales = ScalesFor(0);
  for (size_t i = 0; i < shape.size(); ++i) {
    StrokeClasses c = ClassifyStroke(shape[i]);
    if (i < pieces.size() && pieces[i] && c.primary != 5) {
      const Geometry g = Analyse(shape[i], scales);
      if (!g.turns.empty() && *std::max_element(g.turns.begin(), g.turns.end()) >= kPieceBend) c.mask |= Bit(5);
    }
    classes.push_back(c);
  }
  return classes;
}

// Douglas-Peucker: the points that keep the line within `tolerance`.
void Simplify(const Polyline& line, size_t from, size_t to, double tolerance, Polyline& out) {
  double farthest = 0;
  size_t at = from;
  const Point& a = line[from];
  const Point& b = line[to];
  const double length = Distance(a, b);
  for (size_t i = from + 1; i < to; ++i) {
    const Point& p = line[i];
    const double d = length > 0 ? std::fabs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / length
                                : Distance(a, p);
    if (d > farthest) {
      farthest = d;
      at = i;
    }
  }
  if (farthest > tolerance) {
    Simplify(line, from, at, tolerance, out);
    Simplify(line, at, to, tolerance, out);
  } else {
    out.push_back(b);
  }
}

}  // namespace

StrokeClasses ClassifyStroke(const Polyline& line, double grain) {
  const Scales scales = ScalesFor(grain);
  // Cells of a grid path step like stairs: straightened first, so that only
  // turns larger than a cell remain.
  Polyline straightened;
  if (grain <= 0 || line.size() < 3) {
    straightened = line;
  } else {
    straightened.push_back(line.front());
    Simplify(line, 0, line.size() - 1, 0.9 * grain, straightened);
  }
  const Geometry g = Analyse(straightened, scales);
  StrokeClasses c = Classify(g, scales);
  if (c.primary == 0) return c;
  const size_t n = line.size();
  if (grain > 0) {
    // Within a cell or so a stroke shows no direction at all.
    if (g.Length() < 1.5 * grain) c.mask |= Bit(1) | Bit(2) | Bit(3) | Bit(4) | Bit(5);
    // A leg of a cell at either end is lost to the straightening: a first or
    // last step nearly square to the rest may be a turning stroke's corner.
    const double body = 1.9 * grain;
    if (n >= 3 && Distance(line.front(), line[n - 2]) >= body &&
        TurnBetween(Direction(line.front(), line[n - 2]), Direction(line[n - 2], line.back())) >= kGridEndTurn)
      c.mask |= Bit(5);
    if (n >= 3 && Distance(line[1], line.back()) >= body &&
        TurnBetween(Direction(line.front(), line[1]), Direction(line[1], line.back())) >= kGridEndTurn)
      c.mask |= Bit(5);
  }
  const double angle = n >= 2 ? Direction(line.front(), line.back()) : 0;
  c.styles = StyleVariantsOf(c.primary, g.Length(), angle);
  return c;
}

bool ParseClassSequence(const std::string& digits, std::vector<int>& classes) {
  classes.clear();
  for (char c : digits) {
    if (c < '1' || c > '5') {
      classes.clear();
      return false;
    }
    classes.push_back(c - '0');
  }
  return !classes.empty();
}

bool IsStyleVariant(const StrokeClasses& drawn, int wanted) {
  return wanted >= 1 && wanted <= 5 && (drawn.styles >> wanted & 1u) != 0;
}

size_t MaxStyleVariants(size_t strokes) { return std::max<size_t>(2, strokes / 6); }

std::vector<size_t> MatchClasses(const std::vector<StrokeClasses>& classes, const std::vector<int>& sequence) {
  std::vector<size_t> order;
  MatchCost(classes, sequence, order);
  return order;
}

bool StoredInSequence(const CharacterShape& stored, const std::vector<int>& sequence, double grain) {
  if (stored.size() != sequence.size() || stored.empty()) return false;
  auto sameCell = [&](const Polyline& a, const Polyline& b) {
    return !a.empty() && !b.empty() && Distance(a.back(), b.front()) < 0.5 * grain;
  };
  std::vector<size_t> variants;
  std::vector<StrokeClasses> classes;
  for (size_t i = 0; i < stored.size(); ++i) {
    StrokeClasses& c = classes.emplace_back(ClassifyStroke(stored[i], grain));
    // One piece of a stroke the drawing drew whole: the grid may not show
    // the bend it was split at.
    if ((i > 0 && sameCell(stored[i - 1], stored[i])) || (i + 1 < stored.size() && sameCell(stored[i], stored[i + 1])))
      c.mask |= Bit(5);
    if (c.Accepts(sequence[i])) continue;
    if (!IsStyleVariant(c, sequence[i])) return false;
    // Two variants that would match if they changed places are strokes out of order.
    for (size_t k : variants) {
      if (c.Accepts(sequence[k]) && classes[k].Accepts(sequence[i])) return false;
    }
    variants.push_back(i);
  }
  return variants.size() <= MaxStyleVariants(sequence.size());
}

bool SplitCrossedHorizontal(const CharacterShape& shape, size_t index, Polyline& left, Polyline& right) {
  const Polyline& h = shape[index];
  if (h.size() < 2 || ClassifyStroke(h).primary != 1 || h.front().x >= h.back().x) return false;
  std::vector<double> xs;
  for (size_t i = 0; i < shape.size(); ++i) {
    if (i == index) continue;
    Point at;
    if (!FirstCrossing(h, shape[i], at)) continue;
    const StrokeClasses c = ClassifyStroke(shape[i]);
    if (!c.Accepts(2) && !c.Accepts(3)) return false;
    xs.push_back(at.x);
  }
  if (xs.size() != 2) return false;
  const double middle = (xs[0] + xs[1]) / 2;
  for (size_t i = 1; i < h.size(); ++i) {
    if (h[i].x < middle) continue;
    const Point& a = h[i - 1];
    const Point& b = h[i];
    const double t = b.x > a.x ? (middle - a.x) / (b.x - a.x) : 0;
    const Point cut{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    left.assign(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(i));
    left.push_back(cut);
    right = {cut};
    right.insert(right.end(), h.begin() + static_cast<std::ptrdiff_t>(i), h.end());
    double leftLength = 0, rightLength = 0;
    for (size_t k = 1; k < left.size(); ++k) leftLength += Distance(left[k - 1], left[k]);
    for (size_t k = 1; k < right.size(); ++k) rightLength += Distance(right[k - 1], right[k]);
    return leftLength >= kShortestPiece && rightLength >= kShortestPiece;
  }
  return false;
}

OrderedShape PutInSequenceOrder(const CharacterShape& drawn, const std::vector<int>& sequence) {
  OrderedShape result;
  const long difference = static_cast<long>(sequence.size()) - static_cast<long>(drawn.size());
  if (difference == 0) {
    std::vector<size_t> order;
    if (std::isinf(MatchCost(ClassesOf(drawn), sequence, order, &result.styleVariants, {}, &result.movedFar)))
      return result;
    result.outcome = OrderOutcome::kOrdered;
    for (size_t i : order) result.shape.push_back(drawn[i]);
    return result;
  }
  result.outcome = OrderOutcome::kCountDiffers;
  const size_t changesNeeded = static_cast<size_t>(std::labs(difference));
  if (changesNeeded > 3) return result;
  const std::vector<Change> changes = difference > 0 ? SplitsOf(drawn) : JoinsOf(drawn);
  double best = std::numeric_limits<double>::infinity();
  // Every set of `changesNeeded` changes, each tried once.
  std::vector<size_t> pick;
  std::vector<const Change*> chosen;
  CharacterShape changed;
  std::vector<bool> pieces, made;
  std::vector<size_t> order;
  int variants = 0;
  bool movedFar = false;
  auto tryPicks = [&](auto&& self, size_t from) -> void {
    if (pick.size() == changesNeeded) {
      chosen.clear();
      for (size_t i : pick) chosen.push_back(&changes[i]);
      if (!Apply(drawn, chosen, changed, pieces, made)) return;
      const double cost = MatchCost(ClassesOf(changed, pieces), sequence, order, &variants, made, &movedFar);
      if (cost < best) {
        best = cost;
        result.outcome = OrderOutcome::kOrdered;
        result.styleVariants = variants;
        result.movedFar = movedFar;
        result.shape.clear();
        for (size_t i : order) result.shape.push_back(changed[i]);
        (difference > 0 ? result.splits : result.joins) = static_cast<int>(changesNeeded);
      }
      return;
    }
    for (size_t i = from; i < changes.size(); ++i) {
      pick.push_back(i);
      self(self, i + 1);
      pick.pop_back();
    }
  };
  tryPicks(tryPicks, 0);
  return result;
}

}  // namespace strokemake
