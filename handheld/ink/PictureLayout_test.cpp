#include "handheld/ink/PictureLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureLayout, PictureIsEnlargedByWholeFactorsAndCentred) {
  struct Case {
    int w, h, bw, bh;
    PicturePlacement expected;
  };
  const Case cases[] = {
      {240, 200, 176, 180, {1, 32, 10, 176, 180}},
      {400, 400, 176, 180, {2, 24, 20, 352, 360}},
      {100, 100, 176, 180, {1, -38, -40, 176, 180}},  // raised from 0, cut on all sides
      {177, 181, 176, 180, {1, 0, 0, 176, 180}},
      {175, 179, 176, 180, {1, -1, -1, 176, 180}},    // an odd pixel is cut on the left and top
      {0, 0, 176, 180, {1, -88, -90, 176, 180}},
      {530, 200, 176, 90, {2, 89, 10, 352, 180}},     // the narrower factor wins
      {240, 200, 0, 0, {1, 0, 0, 0, 0}},              // no picture: nothing to divide by
  };
  for (const Case& c : cases) {
    const PicturePlacement p = PlacePicture(c.w, c.h, c.bw, c.bh);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.bw << "x" << c.bh);
    EXPECT_EQ(p.scale, c.expected.scale);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
  }
}

TEST(PictureLayout, TextIsAnchoredAtItsRelativePoint) {
  struct Case {
    float rx, ry;
    int anchor;
    TextBox expected;
  };
  // A 60 x 13 text in a 240 x 200 window.
  const Case cases[] = {
      {0.5f, 0.025f, kAnchorCenterX, {90, 5, 150, 18}},  // the score line: centred on x = 120
      {0.0f, 0.0f, 0, {0, 0, 60, 13}},
      {1.0f, 1.0f, kAnchorRight | kAnchorBottom, {180, 187, 240, 200}},
      {0.5f, 0.5f, kAnchorCenterX | kAnchorCenterY, {90, 94, 150, 107}},
      {0.5f, 0.5f, kAnchorRight | kAnchorCenterX, {60, 100, 120, 113}},  // right edge wins over centre
      {0.5f, 0.5f, kAnchorBottom | kAnchorCenterY, {120, 87, 180, 100}},
      {0.1f, 0.1f, 0, {24, 20, 84, 33}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceText(c.rx, c.ry, c.anchor, 240, 200, 60, 13), c.expected) << c.rx << " " << c.ry << " " << c.anchor;
  }
}

}  // namespace
