#include "handheld/ink/DirectionCode.h"

#include <cmath>

namespace {

// An angle exactly on a limit goes to the sector clockwise of it.
int SectorOf(double a) {
  constexpr double L = kDirectionSectorHalfWidth;
  if (a >= -L && a < L) return 4;
  if (a >= L && a < 3 * L) return 6;
  if (a >= 3 * L && a < 5 * L) return 8;
  if (a >= 5 * L && a < 7 * L) return 10;
  if (a >= -3 * L && a < -L) return 2;
  if (a >= -5 * L && a < -3 * L) return 0;
  if (a >= -7 * L && a < -5 * L) return 14;
  return 12;
}

}  // namespace

DirectionCode GetDirectionCode(int x1, int y1, int x2, int y2) {
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  int code = SectorOf(a);
  // In doubles: exact for any canvas vector, and no overflow for far-off points.
  const double squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
  if (squared < kShortVectorSquared) code += 1;
  return code;
}

int CompareDirections(int drawn, int stored) {
  const int d = ((stored - drawn) % 16 + 16) % 16;
  switch (d) {
    case 0:
    case 1:
    case 15:
      return 0;
    case 2:
    case 14:
      return 1;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
      return 3;
    default:
      return 2;
  }
}
