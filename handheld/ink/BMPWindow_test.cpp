// The picture window on real windows: the program's pictures laid out by
// whole factors and centred, the score line over them, and the bitmap kept
// when the same number is set again.
#include "handheld/ink/BMPTextWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "handheld/ink/CanvasTestSupport.h"
#include "handheld/res/resource.h"

namespace {

using namespace canvastest;

// The colour of pixel (x, y) of bitmap resource `number` as the screen shows it.
COLORREF BitmapPixel(WORD number, int x, int y) {
  win32::ScopedBitmap bitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(number)));
  win32::ScopedMemoryDC memory;
  win32::ScopedSelect select(memory.Get(), bitmap.Get());
  return GetPixel(memory.Get(), x, y);
}

class BmpWindowTest : public ::testing::Test {
 protected:
  CBMPTextWindow& Make(int width, int height, HBRUSH background = nullptr) {
    window_ = std::make_unique<CBMPTextWindow>(0, 0, width, height, parent_.Get(), parent_.Instance(),
                                               WS_CHILD | WS_VISIBLE, CBMPWindow::kClassName, background);
    return *window_;
  }
  wintest::WindowPixels Pixels() const { return wintest::CaptureWindow(window_->GetHwnd()); }

  TestParent parent_{660, 420};
  std::unique_ptr<CBMPTextWindow> window_;
};

TEST_F(BmpWindowTest, StartPictureIsEnlargedByWholeFactorsAndCentred) {
  struct Case {
    int width, height;
    int scale, x, y;
  };
  const Case cases[] = {
      {240, 200, 1, 32, 10},
      {400, 400, 2, 24, 20},
      {100, 100, 1, -38, -40},  // raised from 0: cut on all sides
  };
  const COLORREF corner = BitmapPixel(IDB_WELCOME, 0, 0), last = BitmapPixel(IDB_WELCOME, 175, 179);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    CBMPTextWindow& w = Make(c.width, c.height, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    w.SetBitmap(IDB_WELCOME);
    Repaint(parent_.Get());
    const PicturePlacement& p = w.GetPlacement();
    EXPECT_EQ(p.scale, c.scale);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.width, 176 * c.scale);
    EXPECT_EQ(p.height, 180 * c.scale);
    const wintest::WindowPixels image = Pixels();
    if (c.x >= 0) {
      EXPECT_EQ(image.At(c.x, c.y), corner);
      EXPECT_EQ(image.At(c.x + p.width - 1, c.y + p.height - 1), last);
      EXPECT_EQ(image.At(c.x - 1, c.y), RGB(255, 255, 255)) << "the background brush around the picture";
    } else {
      EXPECT_EQ(image.At(0, 0), BitmapPixel(IDB_WELCOME, -c.x, -c.y));
    }
    if (c.scale == 2) wintest::SaveWindowImage(w.GetHwnd(), L"bmpwindow-welcome-doubled");
  }
}

TEST_F(BmpWindowTest, SameNumberKeepsTheLoadedBitmap) {
  CBMPTextWindow& w = Make(240, 200);
  w.SetBitmap(IDB_WELCOME);
  const HBITMAP first = w.GetBitmap();
  ASSERT_NE(first, nullptr);
  w.LayoutPicture();
  w.SetBitmap(IDB_WELCOME);
  EXPECT_EQ(w.GetBitmap(), first);
  EXPECT_FALSE(w.IsLayoutNeeded()) << "nothing changes, so nothing is laid out again";
  w.SetBitmap(IDB_SCORE_HIGH);
  EXPECT_NE(w.GetBitmap(), nullptr);
  EXPECT_EQ(w.GetBitmapNumber(), IDB_SCORE_HIGH);
  EXPECT_TRUE(w.IsLayoutNeeded());
  w.SetBitmap(999);  // no such bitmap: nothing shown, and asking again tries again
  EXPECT_EQ(w.GetBitmap(), nullptr);
  EXPECT_EQ(w.GetBitmapNumber(), 0);
  Repaint(parent_.Get());
}

// The score line as the main window sets it: centred at half the width, 2.5 %
// of the height from the top, in dark red over the score picture.
TEST_F(BmpWindowTest, ScoreLineIsCentredOverTheScorePicture) {
  CBMPTextWindow& w = Make(240, 200, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  w.SetBitmap(IDB_SCORE_MIDDLE);
  w.SetTextColor(RGB(192, 0, 0));
  w.SetText(L"8 / 10 (80%)", 0.5f, 0.025f, kAnchorCenterX);
  Repaint(parent_.Get());
  const RECT& text = w.GetTextRect();
  EXPECT_EQ(text.top, 5);
  EXPECT_LE(std::abs((text.left + text.right) - 240), 1) << "centred on x = 120";
  EXPECT_GT(text.right - text.left, 30);
  const wintest::WindowPixels image = Pixels();
  EXPECT_GT(CountColor(image, RGB(192, 0, 0), text.left, text.top, text.right, text.bottom), 20);
  EXPECT_EQ(CountColor(image, RGB(192, 0, 0), 0, text.bottom + 1, 240, 200), 0);
  wintest::SaveWindowImage(w.GetHwnd(), L"bmpwindow-score-line");

  // A null text changes nothing; one over 1000 characters removes the text.
  w.SetText(nullptr, 0, 0, 0);
  EXPECT_TRUE(w.HasText());
  const std::wstring longest(1000, L'x'), tooLong(1001, L'x');
  w.SetText(longest.c_str(), 0, 0, 0);
  EXPECT_TRUE(w.HasText());
  w.SetText(tooLong.c_str(), 0, 0, 0);
  EXPECT_FALSE(w.HasText());
  Repaint(parent_.Get());
  EXPECT_EQ(CountColor(Pixels(), RGB(192, 0, 0), 0, 0, 240, 200), 0);
}

// Every picture of the program at its real size, for a person to look at.
TEST_F(BmpWindowTest, EveryPictureAtItsRealSize) {
  struct Case {
    WORD number;
    int width, height;
  };
  const Case cases[] = {{117, 640, 10}, {124, 176, 180}, {139, 93, 70},   {209, 142, 178},
                        {210, 166, 178}, {211, 166, 178}, {212, 166, 178}, {1064, 50, 50}};
  for (const Case& c : cases) {
    CBMPTextWindow& w = Make(c.width, c.height);
    w.SetBitmap(c.number);
    Repaint(parent_.Get());
    EXPECT_EQ(w.GetPlacement().scale, 1);
    EXPECT_EQ(Pixels().At(c.width - 1, c.height - 1), BitmapPixel(c.number, c.width - 1, c.height - 1)) << c.number;
    wintest::SaveWindowImage(w.GetHwnd(), L"picture-" + std::to_wstring(c.number));
  }
}

}  // namespace
