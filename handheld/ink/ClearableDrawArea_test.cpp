// The canvas frame on real windows: its buttons and surface laid out, the
// buttons clearing and undoing, notifications passed on to its listeners.
#include "handheld/ink/ClearableDrawArea.h"

#include <gtest/gtest.h>

#include "handheld/ink/CanvasTestSupport.h"

namespace {

using namespace canvastest;

RECT RectInParent(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ExpectRect(HWND child, int x, int y, int width, int height) {
  const RECT r = RectInParent(child);
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(r.bottom - r.top, height);
}

std::wstring TextOf(HWND hwnd) {
  wchar_t text[64] = L"";
  GetWindowTextW(hwnd, text, 64);
  return text;
}

TEST(ClearableDrawAreaTest, LayoutOf240By120WithTheSystemsBaseHeight) {
  // The layout rule is checked for many base heights in the core tests; here
  // the real windows, with whatever base height this system's font gives.
  const int buttonHeight = HIWORD(GetDialogBaseUnits()) * 3 / 2;
  ASSERT_GT(buttonHeight, 0);
  ASSERT_LT(buttonHeight, 100) << "a 120-pixel canvas needs room below its buttons";
  TestParent parent;
  for (BOOL onTop : {FALSE, TRUE}) {
    CClearableDrawArea canvas(0, 0, 240, 120, parent.Get(), parent.Instance(), nullptr, onTop);
    const int buttonsY = onTop ? 0 : 120 - buttonHeight;
    ExpectRect(canvas.GetClearButton(), 0, buttonsY, 119, buttonHeight);
    ExpectRect(canvas.GetUndoButton(), 120, buttonsY, 120, buttonHeight);
    ExpectRect(canvas.GetDrawArea()->GetHwnd(), 0, onTop ? buttonHeight : 0, 240, 120 - buttonHeight);
    EXPECT_EQ(TextOf(canvas.GetClearButton()), L"Clear");
    EXPECT_EQ(TextOf(canvas.GetUndoButton()), L"Undo");
    EXPECT_EQ(GetDlgCtrlID(canvas.GetClearButton()), 1007);
    EXPECT_EQ(GetDlgCtrlID(canvas.GetUndoButton()), 1008);
    // Moved by its owner, it lays itself out again.
    MoveWindow(canvas.GetHwnd(), 0, 0, 200, 100, TRUE);
    ExpectRect(canvas.GetUndoButton(), 100, onTop ? 0 : 100 - buttonHeight, 100, buttonHeight);
    ExpectRect(canvas.GetDrawArea()->GetHwnd(), 0, onTop ? buttonHeight : 0, 200, 100 - buttonHeight);
    DestroyWindow(canvas.GetHwnd());
  }
}

class ClearableCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = std::make_unique<CClearableDrawArea>(0, 0, 240, 120, parent_.Get(), parent_.Instance(), nullptr, FALSE);
    surface_ = canvas_->GetDrawArea()->GetHwnd();
    Repaint(parent_.Get());
  }
  void TearDown() override { DestroyWindow(canvas_->GetHwnd()); }
  TestParent parent_;
  std::unique_ptr<CClearableDrawArea> canvas_;
  HWND surface_ = nullptr;
};

TEST_F(ClearableCanvasTest, PassesNotificationsOnUnchanged) {
  RecordingListener owner;
  canvas_->AddListener(&owner);
  DrawStroke(surface_, {{10, 20}, {18, 20}});
  Move(surface_, 30, 31, 0);
  EXPECT_EQ(owner.log,
            (std::vector<std::string>{"point 1 10 20", "point 1 14 20", "point 1 18 20", "end 0 18 20", "point 0 30 31"}));
  for (CStrokeNotifier* source : owner.sources) EXPECT_EQ(source, static_cast<CStrokeNotifier*>(canvas_.get()));
  canvas_->RemoveListener(&owner);
  DrawStroke(surface_, {{10, 20}, {18, 20}});
  EXPECT_EQ(owner.log.size(), 5u);
}

TEST_F(ClearableCanvasTest, UndoAndClearButtonsThenFocusBackToTheParent) {
  CDrawArea* area = canvas_->GetDrawArea();
  for (int y : {20, 40, 60}) DrawStroke(surface_, {{20, y}, {200, y}});
  ASSERT_EQ(area->GetStrokeCount(), 3u);
  SetFocus(canvas_->GetUndoButton());
  SendMessageW(canvas_->GetUndoButton(), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(area->GetStrokeCount(), 2u);
  EXPECT_EQ(GetFocus(), parent_.Get());
  UpdateWindow(surface_);
  wintest::WindowPixels image = wintest::CaptureWindow(surface_);
  EXPECT_EQ(CountColor(image, RGB(255, 255, 255), 20, 55, 200, 65), 180 * 10);  // the third stroke is gone
  SendMessageW(canvas_->GetClearButton(), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(area->GetStrokeCount(), 0u);
  // Undo on an empty canvas changes nothing.
  SendMessageW(canvas_->GetHwnd(), WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED),
               reinterpret_cast<LPARAM>(canvas_->GetUndoButton()));
  EXPECT_EQ(area->GetStrokeCount(), 0u);
  UpdateWindow(surface_);
  EXPECT_EQ(CountColor(wintest::CaptureWindow(surface_), RGB(255, 255, 255), 2, 2, 238, 94), 236 * 92);
}

TEST_F(ClearableCanvasTest, RedrawRepaintsTheSurface) {
  DrawStroke(surface_, {{20, 50}, {200, 50}});
  canvas_->GetDrawArea()->SetStrokeColor(0, RGB(0, 0, 255));
  canvas_->Redraw();  // paints at once, without waiting for the message loop
  EXPECT_GT(CountColor(wintest::CaptureWindow(surface_), RGB(0, 0, 255)), 300);
  // The buttons show (their captions and edges), not just the frame's face.
  const wintest::WindowPixels frame = wintest::CaptureWindow(canvas_->GetHwnd());
  const int face = CountColor(frame, GetSysColor(COLOR_BTNFACE), 0, 96, 240, 120);
  EXPECT_LT(face, 240 * 24 - 300);
  wintest::SaveWindowImage(canvas_->GetHwnd(), L"clearable-drawarea");
}

}  // namespace
