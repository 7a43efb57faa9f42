#pragma once
// Coarse stroke directions. The even codes are eight compass sectors,
// clockwise from straight up (0 up, 4 right, 8 down, 12 left), in canvas
// coordinates (y down); the odd code one above is the same sector for a
// vector shorter than 5 pixels.

#include <cstdint>

using DirectionCode = int;

// The sector limits are odd multiples of 3.1459 / 8 (not pi / 8): the stored
// feedback files were made with this constant, so it stays.
constexpr double kDirectionSectorHalfWidth = 3.1459 / 8;
// Vectors with a squared length below this are short (5 pixels exactly is long).
constexpr int kShortVectorSquared = 25;

DirectionCode GetDirectionCode(int x1, int y1, int x2, int y2);

// How far apart a drawn and a stored code are: 0 same (or the same sector in
// the other length class), 1 neighbouring sector, 3 opposite or nearly so,
// 2 anything else. Symmetric; any values are taken modulo 16.
int CompareDirections(int drawn, int stored);
