// The study screen's six layouts, worked out by hand for a base unit of 16
// and a dialog frame of 3 pixels.
#include "handheld/app/MainLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace brushmark {

// Lets gtest print a LayoutBox in a failure message. It lives in brushmark, where argument lookup
// finds it.
std::ostream& operator<<(std::ostream& os, const LayoutBox& b) {
  return os << "(" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << ")";
}

namespace {

struct Case {
  const char* name;
  MainLayoutInput in;
  MainLayout::Shape shape;
  LayoutBox meaning, reading, kanji, canvas, status;
  LayoutShow canvasShown;
  int kanjiAlign;
  // Empty for soft-key cases, where these boxes are never compared.
  LayoutBox show, right, wrong;  // button devices only
};

// Base unit 16 and a 3x3 frame, with the window at the origin. The picture box is therefore {0, 0,
// right, bottom} on both device kinds.
MainLayoutInput Soft(int right, int bottom, bool draw) { return {0, 0, right, bottom, 16, 3, 3, draw, false}; }
MainLayoutInput Buttons(int right, int bottom, bool draw) { return {0, 0, right, bottom, 16, 3, 3, draw, true}; }

const Case kCases[] = {
    // m = 1, rowH = 28, kanji box 12 + 49 = 61, status 18.
    {"soft-key portrait", Soft(240, 268, true), MainLayout::Portrait, {0, 1, 240, 28}, {0, 30, 240, 28},
     {0, 59, 240, 61}, {0, 121, 240, 127}, {0, 249, 240, 18}, LayoutShow::Keep, 1, {}, {}, {}},
    {"soft-key landscape", Soft(320, 188, true), MainLayout::Landscape, {0, 1, 159, 28}, {0, 30, 159, 28},
     {0, 59, 159, 109}, {160, 1, 160, 167}, {0, 169, 320, 18}, LayoutShow::Show, 2, {}, {}, {}},
    // W = H + 2 x 16 exactly: landscape.
    {"soft-key square edge", Soft(300, 270, true), MainLayout::Landscape, {0, 1, 149, 28}, {0, 30, 149, 28},
     {0, 59, 149, 191}, {150, 1, 150, 249}, {0, 251, 300, 18}, LayoutShow::Show, 2, {}, {}, {}},
    {"soft-key no canvas", Soft(240, 268, false), MainLayout::NoCanvas, {0, 1, 240, 28}, {0, 30, 240, 28},
     {0, 59, 240, 189}, {}, {0, 249, 240, 18}, LayoutShow::Hide, 2, {}, {}, {}},
    // mx = my = 3, buttons and status 24 high, W1 = 237, H1 = 265, wa = 234, ha = 262.
    {"buttons portrait", Buttons(240, 268, true), MainLayout::Portrait, {3, 3, 234, 28}, {3, 34, 234, 28},
     {3, 65, 234, 61}, {3, 156, 234, 82}, {3, 241, 234, 24}, LayoutShow::Keep, 1, {3, 129, 234, 24},
     {3, 129, 115, 24}, {121, 129, 115, 24}},
    {"buttons landscape", Buttons(320, 188, true), MainLayout::Landscape, {3, 3, 155, 28}, {3, 34, 155, 28},
     {3, 65, 155, 66}, {161, 3, 155, 155}, {3, 161, 314, 24}, LayoutShow::Show, 2, {3, 134, 155, 24},
     {3, 134, 76, 24}, {82, 134, 76, 24}},
    {"buttons no canvas", Buttons(240, 268, false), MainLayout::NoCanvas, {3, 3, 234, 28}, {3, 34, 234, 28},
     {3, 65, 234, 143}, {}, {3, 238, 234, 24}, LayoutShow::Hide, 0, {3, 211, 234, 24}, {3, 211, 115, 24},
     {121, 211, 115, 24}},
};

TEST(MainLayoutTest, SixLayoutsFollowTheirFormulas) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const MainLayout out = ComputeMainLayout(c.in);
    EXPECT_EQ(out.shape, c.shape);
    EXPECT_EQ(out.meaning, c.meaning);
    EXPECT_EQ(out.reading, c.reading);
    EXPECT_EQ(out.kanji, c.kanji);
    // A hidden canvas's box is not compared, so the cases can leave it empty.
    if (c.canvasShown != LayoutShow::Hide) {
      EXPECT_EQ(out.canvas, c.canvas);
    }
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.canvasShown, c.canvasShown);
    EXPECT_EQ(out.kanjiAlign, c.kanjiAlign);
    // 7 × 28 / 16 = 12 for every case, since all use base unit 16.
    EXPECT_EQ(out.markHeight, 12);
    EXPECT_EQ(out.hasButtons, c.in.buttonDevice);
    // The picture follows the window on every device, so a turned screen
    // never leaves it overflowing.
    EXPECT_TRUE(out.movePicture);
    EXPECT_EQ(out.picture, (LayoutBox{0, 0, c.in.right, c.in.bottom}));
    if (c.in.buttonDevice) {
      EXPECT_EQ(out.show, c.show);
      // Show and Restart must share one box.
      EXPECT_EQ(out.restart, c.show);
      EXPECT_EQ(out.right, c.right);
      EXPECT_EQ(out.wrong, c.wrong);
    }
  }
}

TEST(MainLayoutTest, ATinyWindowGetsNoNegativeSizes) {
  for (bool buttons : {false, true}) {
    for (bool draw : {false, true}) {
      // At 10x12 with base unit 16, nearly every raw height works out negative, for example the
      // soft-key written-form row. Each one must come out clamped to 0.
      MainLayoutInput in{0, 0, 10, 12, 16, 3, 3, draw, buttons};
      const MainLayout out = ComputeMainLayout(in);
      for (const LayoutBox& b : {out.meaning, out.reading, out.kanji, out.canvas, out.status, out.show, out.right}) {
        EXPECT_GE(b.width, 0);
        EXPECT_GE(b.height, 0);
      }
    }
  }
}

}  // namespace
}  // namespace brushmark
