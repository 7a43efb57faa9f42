#include "handheld/text/CardRowLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(CardRowLayout, ButtonAndGapFollowTheDialogBaseUnit) {
  EXPECT_EQ(MoreButtonWidth(8), 24);
  // The gap is a sixth of one unit, not of the button.
  const struct {
    int unit, gap;
  } gaps[] = {{8, 1}, {12, 2}, {24, 4}, {5, 1}, {0, 1}};
  for (const auto& g : gaps) EXPECT_EQ(MoreButtonGap(g.unit), g.gap) << g.unit;
}

TEST(CardRowLayout, TheButtonShowsExactlyWhenShownAndNotFitting) {
  struct {
    bool shown, fits, button;
    int contentWidth;
  } cases[] = {
      {true, true, false, 200},
      {true, false, true, 200 - 24 - 4},
      {false, false, false, 200},  // a hidden row hides its button too
      {false, true, false, 200},
  };
  for (const auto& c : cases) {
    const CardRowLayout layout = LayoutCardRow(200, 30, 24, 4, c.shown, c.fits);
    EXPECT_EQ(layout.buttonVisible, c.button) << c.shown << c.fits;
    EXPECT_EQ(layout.content, (RowBox{0, 0, c.contentWidth, 30}));
    if (c.button) {
      EXPECT_EQ(layout.button, (RowBox{176, 0, 24, 30}));
    }
  }
  // A row narrower than its button keeps an empty content control.
  EXPECT_EQ(LayoutCardRow(20, 30, 24, 4, true, false).content.width, 0);
}

TEST(CardRowLayout, AGlyphRowFitsByItsScaledWidthAndScrollOffset) {
  // 24-pixel glyphs, 3 of them: natural width 78. In a box 240 x 120 the
  // row is doubled (156): 156 + 4 < 240.
  EXPECT_TRUE(GlyphRowFits(24, 24, 3, 240, 114, 0));
  // In a box 160 wide the scale is 1 (sx = 1.97 cut to 1): 78 + 4 < 160.
  EXPECT_TRUE(GlyphRowFits(24, 24, 3, 160, 114, 0));
  // Ten glyphs (267) never fit 200; scrolled left by 70 they end at 201.
  EXPECT_FALSE(GlyphRowFits(24, 24, 10, 200, 24, 0));
  EXPECT_FALSE(GlyphRowFits(24, 24, 10, 200, 24, -67));
  EXPECT_TRUE(GlyphRowFits(24, 24, 10, 200, 24, -72));
  // The edge: 78 + 4 < 82 is false, < 83 true.
  EXPECT_FALSE(GlyphRowFits(24, 24, 3, 82, 24, 0));
  EXPECT_TRUE(GlyphRowFits(24, 24, 3, 83, 24, 0));
  EXPECT_TRUE(GlyphRowFits(24, 24, 0, 10, 24, 0));  // an empty row fits
}

}  // namespace
