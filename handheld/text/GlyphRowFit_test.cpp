/*
 * Checks how GlyphRowFit places a row of equal glyphs in a box, and checks GlyphCellRect and
 * HitTestGlyphCells against the same numbers. The expected scale, widths, left and top edges and
 * hit cells are worked out by hand for a few fonts and boxes.
 */
#include "handheld/text/GlyphRowFit.h"

#include <gtest/gtest.h>

namespace {

TEST(GlyphRowFit, ThreeLargeGlyphsInAWideBoxAreDoubledAndCentred) {
  // 24 x 24 font, box 240 x 120: g = 78, sx = 2.97, sy = 4.75, t = 2.
  GlyphRowFit fit(24, 24, 3, 0, 0, 240, 120 - 6, TEXT_ALIGN_CENTER, 0);
  EXPECT_EQ(GlyphRowFit::NaturalWidth(24, 3), 78);
  EXPECT_FLOAT_EQ(fit.Scale(), 2.0f);
  EXPECT_EQ(fit.RowWidth(), 156);
  EXPECT_EQ(fit.GlyphWidth(), 48);
  EXPECT_EQ(fit.GlyphHeight(), 48);
  // Centred, the 156-wide row starts at (240 − 156) / 2 = 42. The 48-high glyph starts at (120 −
  // 48) / 2 = 36.
  EXPECT_EQ(fit.RowLeft(), 42);
  EXPECT_EQ(fit.GlyphLeft(0), 42);
  EXPECT_EQ(fit.GlyphLeft(1), 94);
  EXPECT_EQ(fit.GlyphLeft(2), 146);
  EXPECT_EQ(fit.Top(), 36);
}

TEST(GlyphRowFit, BoxOffsetsAndOriginPlaceTheRow) {
  GlyphRowFit centred(24, 24, 3, 10, 20, 240, 114, TEXT_ALIGN_CENTER, 99);
  // The box offsets shift the centred row: 42 + 10 = 52 and 36 + 20 = 56.
  EXPECT_EQ(centred.GlyphLeft(0), 52);
  EXPECT_EQ(centred.Top(), 56);
  // Every alignment but centre, including the values 0 and 7, starts the row from the given origin
  // instead of the box.
  for (int align : {int(TEXT_ALIGN_LEFT), int(TEXT_ALIGN_RIGHT), 0, 7}) {
    GlyphRowFit fromOrigin(24, 24, 3, 10, 20, 240, 114, align, -30);
    EXPECT_EQ(fromOrigin.GlyphLeft(0), -26) << "origin + 4 whatever x is; align " << align;
    EXPECT_EQ(fromOrigin.GlyphLeft(1), -26 + 52);
  }
}

TEST(GlyphRowFit, NeverShrinksAndEnlargesOnlyByWholeFactors) {
  struct {
    int gw, gh, count, width, usable;
    float scale;
    int rowWidth;
  } cases[] = {
      {16, 16, 1, 100, 24, 1.0f, 16},     // sx 5.75, sy 1.5: cut to 1
      {24, 24, 10, 200, 114, 1.0f, 267},  // too wide: natural size
      {16, 16, 2, 400, 160, 10.0f, 340},  // sy 10 exactly
      {8, 8, 12, 116, 8, 1.0f, 107},      // sx 1.009 ties sy 1.00 at two places: sy wins
      {8, 8, 12, 116, 10, 1.00934579f, 108},  // sx 1.009 below sy 1.25 and not over 1.00: kept
      {16, 16, 1, 8, -20, 1.0f, 16},      // a box with no room at all
  };
  for (const auto& c : cases) {
    GlyphRowFit fit(c.gw, c.gh, c.count, 0, 0, c.width, c.usable, TEXT_ALIGN_LEFT, 0);
    EXPECT_FLOAT_EQ(fit.Scale(), c.scale) << c.width << "x" << c.usable;
    EXPECT_EQ(fit.RowWidth(), c.rowWidth) << c.width << "x" << c.usable;
  }
}

TEST(GlyphRowFit, ARowTooWideForItsBoxOverrunsBothEdgesWhenCentred) {
  GlyphRowFit centred(24, 24, 10, 0, 0, 200, 114, TEXT_ALIGN_CENTER, 0);
  EXPECT_EQ(centred.RowWidth(), 267);
  // With RowLeft −33 the 267-wide row ends at 234. That is 33 past the left edge and 34 past the
  // right.
  const int overLeft = 0 - centred.RowLeft();
  const int overRight = centred.RowLeft() + centred.RowWidth() - 200;
  EXPECT_LE(std::abs(overLeft - overRight), 1);
  EXPECT_EQ(centred.RowLeft(), -33);
  GlyphRowFit left(24, 24, 10, 0, 0, 200, 114, TEXT_ALIGN_LEFT, 0);
  EXPECT_EQ(left.RowLeft(), 4);
}

TEST(GlyphCells, CellRectsMatchTheDrawnGlyphs) {
  // These are the same 48 × 48 squares that GlyphLeft and Top gave: 42 + 48 = 90 and 36 + 48 = 84.
  EXPECT_EQ(GlyphCellRect(24, 24, 0, 0, 0, 240, 120, 3, TEXT_ALIGN_CENTER), (GlyphRect{42, 36, 90, 84}));
  EXPECT_EQ(GlyphCellRect(24, 24, 2, 0, 0, 240, 120, 3, TEXT_ALIGN_CENTER), (GlyphRect{146, 36, 194, 84}));
  EXPECT_EQ(GlyphCellRect(16, 16, 1, 5, 7, 100, 30, 2, TEXT_ALIGN_LEFT), (GlyphRect{4 + 17, 14, 4 + 17 + 16, 30}));
}

TEST(GlyphCells, HitTestCountsEdgesInAndGapsOut) {
  const GlyphRect box{0, 0, 240, 120};
  struct {
    int x, y, expected;
  } cases[] = {
      {42, 36, 0}, {90, 84, 0}, {91, 50, -1}, {93, 50, -1}, {94, 50, 1},
      {142, 84, 1}, {194, 60, 2}, {195, 60, -1}, {100, 35, -1}, {100, 85, -1},
  };
  // Edges count as inside: glyph 0 spans x 42..90 and y 36..84. The gap 91..93 hits nothing, and
  // glyph 1 starts at 94.
  for (const auto& c : cases)
    EXPECT_EQ(HitTestGlyphCells(24, 24, c.x, c.y, box, 3, TEXT_ALIGN_CENTER), c.expected) << c.x << "," << c.y;
  EXPECT_EQ(HitTestGlyphCells(24, 24, 50, 50, box, 0, TEXT_ALIGN_CENTER), -1);
}

TEST(GlyphCells, EmptyRowsAndHugeBoxesStayDefined) {
  GlyphRect empty = GlyphCellRect(16, 16, 0, 0, 0, 8, 6, 0, TEXT_ALIGN_CENTER);
  EXPECT_EQ(empty.right - empty.left, 16);
  // Boxes near the int limit must still give a scale of at least 1.
  GlyphRowFit huge(1, 1, 1, 0, 0, 2000000000, 2000000000, TEXT_ALIGN_CENTER, 0);
  EXPECT_GE(huge.Scale(), 1.0f);
}

}  // namespace
