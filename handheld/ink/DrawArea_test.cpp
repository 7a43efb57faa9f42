// The drawing surface on real windows: stylus messages in, strokes and ink
// out, read back from the window's pixels.
#include "handheld/ink/DrawArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "handheld/ink/CanvasTestSupport.h"
#include "handheld/ink/DrawAreaWithText.h"

namespace {

using namespace canvastest;
using Points = std::vector<StrokePoint>;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 102, 0);

class DrawAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area_ = std::make_unique<CDrawArea>(10, 10, 240, 96, parent_.Get(), parent_.Instance());
    ASSERT_NE(area_->GetHwnd(), nullptr);
    Repaint(parent_.Get());
  }
  HWND Hwnd() const { return area_->GetHwnd(); }
  wintest::WindowPixels Pixels() const { return wintest::CaptureWindow(Hwnd()); }

  TestParent parent_;
  std::unique_ptr<CDrawArea> area_;
};

TEST_F(DrawAreaTest, CapturesStrokesAndTellsEveryPointAndTheEnd) {
  RecordingListener listener;
  area_->AddListener(&listener);
  Down(Hwnd(), 10, 10);
  Move(Hwnd(), 20, 10);
  Move(Hwnd(), 30, 15);
  Move(Hwnd(), 40, 40, 0);  // button bit clear: told, but no point
  Up(Hwnd(), 50, 50);       // the up point is not part of the stroke
  ASSERT_EQ(area_->GetStrokeCount(), 1u);
  EXPECT_EQ(area_->GetStroke(0), (Points{{10, 10}, {20, 10}, {30, 15}}));
  EXPECT_EQ(area_->GetStrokeColor(0), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(listener.log,
            (std::vector<std::string>{"point 1 10 10", "point 1 20 10", "point 1 30 15", "point 0 40 40", "end 0 50 50"}));
  EXPECT_EQ(listener.sources.front(), static_cast<CStrokeNotifier*>(area_.get()));
  area_->RemoveListener(&listener);
}

// The stylus stays with the canvas while a stroke is drawn, so a stroke that
// leaves it to the left or top still ends here, with its true position.
TEST_F(DrawAreaTest, StrokeLeavingTheCanvasStillEndsHere) {
  RecordingListener listener;
  area_->AddListener(&listener);
  Down(Hwnd(), 20, 20);
  EXPECT_EQ(GetCapture(), Hwnd());
  Move(Hwnd(), -5, 10);
  Up(Hwnd(), -8, -3);
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(area_->GetStrokeCount(), 1u);
  EXPECT_EQ(area_->GetStroke(0), (Points{{20, 20}, {-5, 10}}));
  EXPECT_EQ(listener.log.back(), "end 0 -8 -3");
  Down(Hwnd(), 30, 30);
  area_->Undo();
  EXPECT_EQ(GetCapture(), nullptr) << "Undo ends the stroke and lets the stylus go";
  area_->RemoveListener(&listener);
}

// Another window taking the stylus mid-stroke ends the stroke at once and
// reports it, so it is judged and recoloured like any other; the stylus-up
// that follows elsewhere changes nothing.
TEST_F(DrawAreaTest, StrokeEndsAndIsReportedWhenAnotherWindowTakesTheStylus) {
  RecordingListener listener;
  area_->AddListener(&listener);
  Down(Hwnd(), 20, 20);
  Move(Hwnd(), 60, 30);
  SetCapture(parent_.Get());
  ASSERT_FALSE(listener.log.empty());
  EXPECT_EQ(listener.log.back(), "end 0 60 30");
  ReleaseCapture();
  const size_t told = listener.log.size();
  Move(Hwnd(), 90, 40);
  EXPECT_EQ(area_->GetStroke(0), (Points{{20, 20}, {60, 30}}));
  EXPECT_EQ(listener.log.size(), told + 1) << "the move is told, but no second end";
  // A stroke ended by the stylus-up is reported once, not again when the capture goes.
  DrawStroke(Hwnd(), {{20, 60}, {60, 60}});
  EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), std::string("end 0 60 30")), 1);
  EXPECT_EQ(std::count_if(listener.log.begin(), listener.log.end(),
                          [](const std::string& line) { return line.rfind("end", 0) == 0; }),
            2);
  area_->RemoveListener(&listener);
}

// A drag that began outside the canvas (its stylus-down went elsewhere)
// enters with the button bit set: it must neither draw a line from the end
// of the last stroke nor grow that stroke, which may already be judged.
TEST_F(DrawAreaTest, MovesOfADragBegunElsewhereLeaveTheStrokesAlone) {
  RecordingListener listener;
  area_->AddListener(&listener);
  DrawStroke(Hwnd(), {{20, 20}, {60, 20}});
  const Points first = area_->GetStroke(0);
  const size_t told = listener.log.size();
  Move(Hwnd(), 200, 80);
  Move(Hwnd(), 210, 85);
  EXPECT_EQ(area_->GetStrokeCount(), 1u);
  EXPECT_EQ(area_->GetStroke(0), first);
  EXPECT_EQ(listener.log.size(), told + 2);  // still told
  // A stroke whose stylus-up went elsewhere ends at the first move without the button.
  Down(Hwnd(), 20, 50);
  Move(Hwnd(), 40, 50);
  Move(Hwnd(), 200, 60, 0);
  Move(Hwnd(), 220, 90);
  EXPECT_EQ(area_->GetStroke(1), (Points{{20, 50}, {40, 50}}));
  // Undo in the middle of a stroke ends it: later moves do not grow the one before.
  Down(Hwnd(), 20, 70);
  Move(Hwnd(), 40, 70);
  area_->Undo();
  Move(Hwnd(), 120, 90);
  EXPECT_EQ(area_->GetStroke(1), (Points{{20, 50}, {40, 50}}));
  UpdateWindow(Hwnd());
  // Nothing but the two strokes: the diagonal drags left no ink.
  EXPECT_EQ(CountColor(Pixels(), GetSysColor(COLOR_WINDOWTEXT), 70, 55, 236, 92), 0);
  area_->RemoveListener(&listener);
}

TEST_F(DrawAreaTest, TapIsAOnePointStrokeThatLeavesNoInk) {
  Down(Hwnd(), 60, 40);
  Up(Hwnd(), 60, 40);
  ASSERT_EQ(area_->GetStrokeCount(), 1u);
  EXPECT_EQ(area_->GetStroke(0).size(), 1u);
  area_->Redraw();
  EXPECT_EQ(CountColor(Pixels(), kWhite, 50, 30, 70, 50), 400);
}

TEST_F(DrawAreaTest, PaintsEachStrokeInItsOwnColour) {
  DrawStroke(Hwnd(), {{20, 30}, {200, 30}});
  DrawStroke(Hwnd(), {{20, 60}, {200, 60}});
  area_->SetStrokeColor(0, kRed);
  area_->SetStrokeColor(2, RGB(0, 255, 0));  // no such stroke: nothing
  UpdateWindow(Hwnd());
  wintest::WindowPixels image = Pixels();
  EXPECT_GT(CountColor(image, kRed, 0, 25, 240, 35), 300);
  EXPECT_EQ(CountColor(image, kRed, 0, 50, 240, 70), 0);
  EXPECT_GT(CountColor(image, GetSysColor(COLOR_WINDOWTEXT), 20, 55, 200, 65), 300);
  EXPECT_EQ(CountColor(image, RGB(0, 255, 0)), 0);
  wintest::SaveWindowImage(Hwnd(), L"drawarea-colours");
}

TEST_F(DrawAreaTest, UndoAndClearRemoveStrokesAndRepaint) {
  area_->Undo();  // nothing to undo: nothing changes
  EXPECT_EQ(area_->GetStrokeCount(), 0u);
  DrawStroke(Hwnd(), {{20, 30}, {200, 30}});
  DrawStroke(Hwnd(), {{20, 60}, {200, 60}});
  area_->SetStrokeColor(1, kRed);
  area_->Undo();
  UpdateWindow(Hwnd());
  ASSERT_EQ(area_->GetStrokeCount(), 1u);
  wintest::WindowPixels image = Pixels();
  EXPECT_EQ(CountColor(image, kRed), 0);
  EXPECT_EQ(CountColor(image, kWhite, 20, 55, 200, 65), 180 * 10);
  EXPECT_GT(CountColor(image, GetSysColor(COLOR_WINDOWTEXT), 20, 25, 200, 35), 300);
  area_->Clear();
  UpdateWindow(Hwnd());
  EXPECT_EQ(area_->GetStrokeCount(), 0u);
  EXPECT_EQ(CountColor(Pixels(), kWhite, 4, 4, 236, 92), 232 * 88);
  // A stroke after Undo starts afresh, even where an old buffer is reused.
  DrawStroke(Hwnd(), {{5, 5}, {9, 5}});
  EXPECT_EQ(area_->GetStroke(0), (Points{{5, 5}, {9, 5}}));
}

TEST_F(DrawAreaTest, LiveInkUsesTheCurrentPenAndRepaintUsesTheStrokeColour) {
  win32::ScopedPen orange(CreatePen(PS_SOLID, 2, kOrange));
  area_->SetDrawPen(orange.Get());
  EXPECT_EQ(area_->GetDrawPen(), orange.Get());
  Down(Hwnd(), 20, 40);
  Move(Hwnd(), 120, 40);
  EXPECT_GT(CountColor(Pixels(), kOrange, 20, 35, 120, 45), 150);
  area_->SetDrawPen(nullptr);  // back to the default pen
  Move(Hwnd(), 120, 80);
  EXPECT_GT(CountColor(Pixels(), GetSysColor(COLOR_WINDOWTEXT), 115, 45, 125, 80), 50);
  Up(Hwnd(), 120, 80);
  area_->Redraw();
  EXPECT_EQ(CountColor(Pixels(), kOrange), 0);
}

// Another window uncovering the canvas mid-stroke repaints it: the stroke
// being drawn stays in the live pen, and takes its own colour once it ends.
TEST_F(DrawAreaTest, RepaintInTheMiddleOfAStrokeKeepsTheLivePen) {
  win32::ScopedPen orange(CreatePen(PS_SOLID, 2, kOrange));
  area_->SetDrawPen(orange.Get());
  Down(Hwnd(), 20, 40);
  Move(Hwnd(), 120, 40);
  area_->Redraw();
  EXPECT_GT(CountColor(Pixels(), kOrange, 20, 35, 120, 45), 150);
  EXPECT_EQ(CountColor(Pixels(), GetSysColor(COLOR_WINDOWTEXT), 20, 35, 120, 45), 0);
  Up(Hwnd(), 120, 40);
  area_->SetDrawPen(nullptr);
  area_->Redraw();
  EXPECT_EQ(CountColor(Pixels(), kOrange), 0);
  EXPECT_GT(CountColor(Pixels(), GetSysColor(COLOR_WINDOWTEXT), 20, 35, 120, 45), 150);
}

TEST_F(DrawAreaTest, InkStaysInsideTheBorder) {
  area_->SetBorder(TRUE);
  DrawStroke(Hwnd(), {{5, 0}, {200, 0}});
  DrawStroke(Hwnd(), {{239, 5}, {239, 90}});
  DrawStroke(Hwnd(), {{20, 20}, {200, 20}});
  for (size_t i = 0; i < 3; ++i) area_->SetStrokeColor(i, kRed);
  area_->Redraw();
  wintest::WindowPixels image = Pixels();
  EXPECT_EQ(CountColor(image, kRed, 0, 0, 240, 2), 0);
  EXPECT_EQ(CountColor(image, kRed, 238, 0, 240, 96), 0);
  EXPECT_GT(CountColor(image, kRed, 0, 15, 240, 25), 300);
}

// A pattern 240 pixels wide, white but for a blue column at 230.
win32::ScopedBrush MarkedPattern() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 240;
  info.bmiHeader.biHeight = 8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  win32::ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 240; ++x) pixels[y * 240 + x] = x == 230 ? 0x000000FF : 0x00FFFFFF;
  }
  return win32::ScopedBrush(CreatePatternBrush(bitmap.Get()));
}

TEST(DrawAreaPatternTest, PatternColumn240StaysAtTheRightEdge) {
  TestParent parent(400, 200);
  win32::ScopedBrush pattern = MarkedPattern();
  const COLORREF blue = RGB(0, 0, 255);
  struct Case {
    int width;
    int blueColumn;
  } cases[] = {{200, 190}, {240, 230}, {300, 230}};
  for (const Case& c : cases) {
    CDrawArea area(0, 0, c.width, 60, parent.Get(), parent.Instance(), pattern.Get());
    area.Redraw();
    const wintest::WindowPixels image = wintest::CaptureWindow(area.GetHwnd());
    EXPECT_EQ(CountColor(image, blue, c.blueColumn, 10, c.blueColumn + 1, 50), 40) << "width " << c.width;
    EXPECT_EQ(CountColor(image, blue, 0, 10, c.width, 50), 40) << "width " << c.width;
    if (c.width == 200) wintest::SaveWindowImage(area.GetHwnd(), L"drawarea-pattern-200");
    DestroyWindow(area.GetHwnd());
  }
}

TEST(DrawAreaWithTextTest, TextIsCentredInBlackAndCanBeRemoved) {
  TestParent parent;
  CDrawAreaWithText area(0, 0, 240, 96, parent.Get(), parent.Instance());
  std::wstring text = L"Welcome to Brushmark!";
  area.SetText(text.c_str());
  text[0] = L'X';  // the surface keeps its own copy
  ASSERT_TRUE(area.GetText().has_value());
  EXPECT_EQ(*area.GetText(), L"Welcome to Brushmark!");
  area.Redraw();
  wintest::WindowPixels image = wintest::CaptureWindow(area.GetHwnd());
  const COLORREF black = RGB(0, 0, 0);
  const int inText = CountColor(image, black, 20, 15, 220, 96);
  EXPECT_GT(inText, 30);
  EXPECT_EQ(CountColor(image, black, 2, 2, 20, 94), 0);    // left margin
  EXPECT_EQ(CountColor(image, black, 220, 2, 238, 94), 0);  // right margin
  EXPECT_EQ(CountColor(image, black, 2, 2, 238, 15), 0);    // top margin
  // Centred: about as much ink left of the middle as right of it.
  const int left = CountColor(image, black, 20, 15, 120, 96);
  EXPECT_NEAR(left, inText - left, inText / 4);
  wintest::SaveWindowImage(area.GetHwnd(), L"drawarea-text");
  area.SetText(nullptr);
  EXPECT_FALSE(area.GetText().has_value());
  area.Redraw();
  EXPECT_EQ(CountColor(wintest::CaptureWindow(area.GetHwnd()), black, 2, 2, 238, 94), 0);
  DestroyWindow(area.GetHwnd());
}

}  // namespace
