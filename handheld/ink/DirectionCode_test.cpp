/*
 * Tests the direction codes and their comparison. The cases cover each sector with long and short
 * vectors, the exact sector limits set by the 3.1459/8 constant, points far enough apart to
 * overflow int subtraction, and the CompareDirections score table with its symmetry and
 * out-of-range codes.
 */
#include "handheld/ink/DirectionCode.h"

#include <gtest/gtest.h>

namespace {

struct DirectionCase {
  int dx, dy;
  DirectionCode code;
};

TEST(GetDirectionCodeTest, EightSectorsClockwiseFromUpWithShortVectorsOdd) {
  // Edge cases: {0,0} gives atan2 0, so "right", and length 0 is short, so 5. {5,0} and {3,4} have
  // squared length exactly 25, so they stay long. {-10,±1} gives an angle of ±3.042, beyond ±7L,
  // so it falls through to 12.
  const DirectionCase cases[] = {
      {0, -10, 0},  {7, -7, 2},   {10, 0, 4},    {7, 7, 6},     {0, 10, 8},   {-7, 7, 10},
      {-10, 0, 12}, {-7, -7, 14}, {0, -4, 1},    {3, -3, 3},    {4, 0, 5},    {2, 2, 7},
      {0, 3, 9},    {-2, 2, 11},  {-4, 0, 13},   {-3, -3, 15},  {0, 0, 5},    {6, 0, 4},
      {5, 0, 4},    {3, 4, 6},    {-10, 1, 12},  {-10, -1, 12}, {1, -10, 0},  {-1, -10, 0},
  };
  for (const DirectionCase& c : cases) {
    EXPECT_EQ(GetDirectionCode(100, 100, 100 + c.dx, 100 + c.dy), c.code) << c.dx << "," << c.dy;
  }
}

TEST(GetDirectionCodeTest, SectorLimitsAreOddMultiplesOf3_1459Over8) {
  // atan(829 / 2000) = 0.39295 lies between pi/8 (0.39270) and 3.1459/8
  // (0.39324): still "right", where pi/8 limits would say "down-right".
  EXPECT_EQ(GetDirectionCode(0, 0, 2000, 829), 4);
  EXPECT_EQ(GetDirectionCode(0, 0, 2000, -829), 4);
  // Just past the limit: atan(0.4150) = 0.39344.
  EXPECT_EQ(GetDirectionCode(0, 0, 2000, 830), 6);
  // Near 7 x 3.1459/8 = 2.75266 (down-left against left): atan2(413, -1000)
  // = 2.7499 is past 7 pi/8 (2.7489) but still down-left here.
  EXPECT_EQ(GetDirectionCode(0, 0, -1000, 413), 10);
  EXPECT_EQ(GetDirectionCode(0, 0, -1000, 409), 12);  // 2.7530
}

TEST(GetDirectionCodeTest, FarApartPointsDoNotOverflow) {
  // dx here is 4294967294, which fits only because the subtraction is done in int64.
  EXPECT_EQ(GetDirectionCode(-2147483647, 0, 2147483647, 0), 4);
  EXPECT_EQ(GetDirectionCode(0, 2147483647, 0, -2147483647), 0);
}

struct CompareCase {
  int drawn, stored, score;
};

TEST(CompareDirectionsTest, ScoresTheCircularDistance) {
  // The score is the circular distance d = (stored - drawn) mod 16. For example, 4 vs 12 gives d
  // 8, which scores 3; 4 vs 15 gives d 11, which scores 2; 4 vs 13 gives d 9, which scores 3.
  const CompareCase cases[] = {
      {4, 4, 0},  {4, 5, 0},  {5, 4, 0},  {4, 3, 0},  {4, 6, 1}, {4, 2, 1},  {4, 7, 2},  {4, 12, 3},
      {4, 14, 3}, {4, 10, 3}, {4, 11, 3}, {4, 15, 2}, {4, 13, 3}, {4, 8, 2}, {0, 15, 0}, {15, 0, 0}, {0, 14, 1},
      {0, 8, 3},  {1, 9, 3},  {2, 5, 2},  {0, 3, 2},  {0, 13, 2},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(CompareDirections(c.drawn, c.stored), c.score) << c.drawn << " vs " << c.stored;
  }
}

TEST(CompareDirectionsTest, SymmetricAndSafeForAnyByte) {
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) EXPECT_EQ(CompareDirections(a, b), CompareDirections(b, a)) << a << "," << b;
  }
  // A damaged feedback file may hold any byte: taken modulo 16.
  EXPECT_EQ(CompareDirections(4, 255), CompareDirections(4, 15));
  EXPECT_EQ(CompareDirections(4, 20), 0);
}

}  // namespace
