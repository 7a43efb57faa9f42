/*
 * Checks the canvas geometry rules with plain numbers: button and surface placement above and
 * below, rounding for odd sizes, clamping for a frame smaller than its buttons, the border inset
 * of the clip, and the background pattern origin.
 */
#include "handheld/ink/DrawAreaLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawAreaLayoutTest, ButtonsBelowOrAboveTheSurface) {
  const ClearableLayout below = LayoutClearableDrawArea(240, 120, 16, false);
  EXPECT_EQ(below.surface, (LayoutRect{0, 0, 240, 96}));
  EXPECT_EQ(below.clearButton, (LayoutRect{0, 96, 119, 24}));
  EXPECT_EQ(below.undoButton, (LayoutRect{120, 96, 120, 24}));
  const ClearableLayout top = LayoutClearableDrawArea(240, 120, 16, true);
  EXPECT_EQ(top.clearButton, (LayoutRect{0, 0, 119, 24}));
  EXPECT_EQ(top.undoButton, (LayoutRect{120, 0, 120, 24}));
  EXPECT_EQ(top.surface, (LayoutRect{0, 24, 240, 96}));
  // Odd width, odd base height: (w - 1) / 2 and 3/2 rounded down.
  const ClearableLayout odd = LayoutClearableDrawArea(241, 100, 13, false);
  EXPECT_EQ(odd.clearButton, (LayoutRect{0, 81, 120, 19}));
  EXPECT_EQ(odd.undoButton, (LayoutRect{121, 81, 120, 19}));
}

TEST(DrawAreaLayoutTest, TooSmallFrameGetsEmptyPiecesNotNegativeOnes) {
  // A height of 10 is less than the 24-pixel buttons, so the surface height clamps to 0. A width
  // of 0 makes both buttons 0 wide.
  const ClearableLayout tiny = LayoutClearableDrawArea(0, 10, 16, false);
  EXPECT_EQ(tiny.surface, (LayoutRect{0, 0, 0, 0}));
  EXPECT_EQ(tiny.undoButton.width, 0);
  EXPECT_EQ(tiny.clearButton.width, 0);
}

TEST(DrawAreaLayoutTest, ClipInsetByTheBorderNeverInverted) {
  EXPECT_EQ(DrawAreaClip(240, 96, true), (ClipBounds{2, 2, 238, 94}));
  EXPECT_EQ(DrawAreaClip(240, 96, false), (ClipBounds{0, 0, 240, 96}));
  // Width 3 gives right 1, which is raised to left 2. Height 1 gives bottom -1, which is raised to
  // top 2.
  EXPECT_EQ(DrawAreaClip(3, 1, true), (ClipBounds{2, 2, 2, 2}));
}

TEST(DrawAreaLayoutTest, PatternKeepsColumn240AtTheRightEdge) {
  // 200 - 240 = -40, so column 240 of the pattern lands at x 200, the right edge.
  EXPECT_EQ(PatternOriginX(200), -40);
  EXPECT_EQ(PatternOriginX(240), 0);
  EXPECT_EQ(PatternOriginX(480), 0);
}

}  // namespace
