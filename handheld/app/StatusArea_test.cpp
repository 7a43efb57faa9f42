// The status line: the progress line's numbers, "Done", the status text at
// the right, and the clipping inside the border.
#include "handheld/app/StatusArea.h"

#include <gtest/gtest.h>

#include "platform/wintest/TestWindows.h"
#include "platform/wintest/WindowCapture.h"

namespace {

TEST(StatusAreaTest, ProgressLineCountsRightAnsweredPercentAndTotal) {
  const struct {
    int right, wrong, total;
    const wchar_t* line;
  } cases[] = {{0, 0, 5, L"  0 /   0 = 100% (  5)"},
               {29, 71, 100, L" 29 / 100 =  29% (100)"},
               {2, 1, 3, L"  2 /   3 =  66% (  3)"},
               {1234, 0, 1500, L"1234 / 1234 = 100% (1500)"},
               {3, 2, 0, L"Done"}};
  for (const auto& c : cases) EXPECT_EQ(CStatusArea::ProgressLine(c.right, c.wrong, c.total), c.line);
}

int DarkColumns(const wintest::WindowPixels& p, int from, int to) {
  int n = 0;
  for (int x = from; x < to; ++x)
    for (int y = 0; y < p.height; ++y)
      if (GetRValue(p.At(x, y)) < 100 && GetGValue(p.At(x, y)) < 100) {
        ++n;
        break;
      }
  return n;
}

TEST(StatusAreaTest, LineAtTheLeftAndStatusTextAtTheRightInsideTheBorder) {
  wintest::TestHostWindow host(260, 60, LTGRAY_BRUSH);
  CStatusArea status;
  ASSERT_NE(status.Create(0, 0, 240, 20, host.Get(), host.Instance(), WS_CHILD), nullptr);
  wchar_t name[32] = L"";
  GetClassNameW(status.GetHwnd(), name, 32);
  EXPECT_STREQ(name, L"StatusArea");
  EXPECT_TRUE(IsWindowVisible(status.GetHwnd())) << "shown by its creation";
  status.SetProgress(3, 1, 12);
  status.Redraw();
  wintest::WindowPixels plain = wintest::CaptureWindow(status.GetHwnd());
  EXPECT_GT(DarkColumns(plain, 4, 120), 30) << "the progress line";
  EXPECT_EQ(DarkColumns(plain, 150, 236), 0) << "no status text yet";

  status.SetStatusText(L"Multi");
  status.Redraw();
  wintest::WindowPixels withText = wintest::CaptureWindow(status.GetHwnd());
  EXPECT_GT(DarkColumns(withText, 180, 236), 10) << "the status text, right-aligned";
  EXPECT_FALSE(wintest::SaveWindowImage(status.GetHwnd(), L"status-area").empty());

  // A text too long to stand beside the progress (Spaced mode's answer and
  // due cards) takes the line: the progress gives way rather than being
  // written over, so other counters paint the same line.
  auto capture = [&](int right, const wchar_t* text) {
    status.SetProgress(right, 1, 12);
    status.SetStatusText(text);
    status.Redraw();
    return wintest::CaptureWindow(status.GetHwnd());
  };
  const wchar_t* const longText = L"Hard: next in 15 minutes; 12 due, 20 new";
  const wintest::WindowPixels long3 = capture(3, longText), long7 = capture(7, longText);
  EXPECT_TRUE(long3.pixels == long7.pixels) << "the progress is not drawn under a long text";
  EXPECT_GT(DarkColumns(long3, 4, 120), 30) << "the long text starts at the left";
  const wintest::WindowPixels short3 = capture(3, L"Multi"), short7 = capture(7, L"Multi");
  EXPECT_FALSE(short3.pixels == short7.pixels) << "beside a short text the progress shows";
  status.SetProgress(3, 1, 12);

  // The text stays inside the sunken border; without it, it reaches the edge.
  const int cy = GetSystemMetrics(SM_CYDLGFRAME);
  status.SetProgress(3, 1, 0);
  status.SetStatusText(nullptr);
  MoveWindow(status.GetHwnd(), 0, 0, 240, 8, TRUE);
  status.Redraw();
  wintest::WindowPixels clipped = wintest::CaptureWindow(status.GetHwnd());
  for (int x = 0; x < clipped.width; ++x) EXPECT_NE(clipped.At(x, cy - 1), RGB(0, 0, 0)) << x;
}

}  // namespace
