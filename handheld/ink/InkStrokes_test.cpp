/*
 * Checks the stroke store on its own: the points and colour kept per stroke, the index check in
 * SetColor, and that a stroke begun after a removal does not inherit old points.
 */
#include "handheld/ink/InkStrokes.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<StrokePoint>;

TEST(InkStrokesTest, StrokesKeepTheirPointsAndColours) {
  CInkStrokes ink;
  // With no stroke begun there is nothing to add the point to.
  EXPECT_FALSE(ink.AddPoint({1, 1}));  // no stroke yet
  ink.BeginStroke({1, 2}, 0x111111);
  EXPECT_TRUE(ink.AddPoint({3, 4}));
  ink.BeginStroke({5, 6}, 0x222222);
  ASSERT_EQ(ink.Count(), 2u);
  EXPECT_EQ(ink.At(0), (Points{{1, 2}, {3, 4}}));
  EXPECT_EQ(ink.At(1), (Points{{5, 6}}));
  EXPECT_TRUE(ink.SetColor(1, 0x0000FF));
  // Only indices 0 and 1 exist, so index 2 is refused.
  EXPECT_FALSE(ink.SetColor(2, 0x00FF00));
  EXPECT_EQ(ink.ColorAt(0), 0x111111u);
  EXPECT_EQ(ink.ColorAt(1), 0x0000FFu);
}

TEST(InkStrokesTest, RemoveLastAndClear) {
  CInkStrokes ink;
  EXPECT_FALSE(ink.RemoveLast());
  for (int i = 0; i < 100; ++i) {
    ink.BeginStroke({i, i}, static_cast<uint32_t>(i));
    for (int j = 0; j < 100; ++j) ink.AddPoint({i, j});
  }
  EXPECT_EQ(ink.Count(), 100u);
  EXPECT_TRUE(ink.RemoveLast());
  EXPECT_EQ(ink.Count(), 99u);
  // Stroke i was given colour i, so after stroke 99 is removed, the last one left keeps colour 98.
  EXPECT_EQ(ink.ColorAt(98), 98u);
  EXPECT_FALSE(ink.SetColor(99, 0));
  // A stroke begun after a removal starts empty even if its buffer is reused.
  ink.BeginStroke({7, 7}, 5);
  // The new stroke may take the removed 101-point buffer, yet it holds only its first point.
  EXPECT_EQ(ink.At(99), (Points{{7, 7}}));
  ink.Clear();
  EXPECT_EQ(ink.Count(), 0u);
  EXPECT_FALSE(ink.AddPoint({0, 0}));
}

}  // namespace
