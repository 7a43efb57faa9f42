/*
 * Checks PressPeriod against a table of presses: clamping at both ends, the division into steps,
 * and each of the two conditions that double the period.
 */
#include "handheld/ink/AnimationTiming.h"

#include <gtest/gtest.h>

namespace {

TEST(PressPeriod, HeldTimeIsClampedAndDividedIntoSteps) {
  struct Case {
    int64_t held;
    bool large;
    int glyphHeight;
    bool largeFile;
    int period;
  };
  const Case cases[] = {
      {200, true, 24, true, 30},      {0, true, 24, true, 30},         {450, true, 24, true, 30},
      {1500, true, 24, true, 100},    {3000, true, 24, true, 200},     {5000, true, 24, true, 200},
      {200, false, 16, true, 60},     {5000, false, 16, true, 400},    {5000, false, 24, true, 200},
      {5000, true, 16, true, 200},    {200, true, 24, false, 60},      {-50, true, 24, true, 30},
      {int64_t(1) << 40, true, 24, true, 200},
  };
  // For example, {5000, false, 16, true} is clamped to 3000, divided to 200 and doubled to 400,
  // because Large Strokes is off and 16 < 24; with height 24 it stays 200. The 1 << 40 row shows
  // the clamp works on the 64-bit value before the int conversion.
  for (const Case& c : cases) {
    EXPECT_EQ(PressPeriod(c.held, c.large, c.glyphHeight, c.largeFile), c.period)
        << c.held << " " << c.large << " " << c.glyphHeight << " " << c.largeFile;
  }
}

}  // namespace
