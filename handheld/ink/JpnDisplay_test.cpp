// The character display on real windows: rows with their marks, drag
// scrolling, the highlight and the stroke-order animation in each of its four
// paths, checked step by step through a recording clock.
#include "handheld/ink/FlaggedJpnDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "handheld/ink/CanvasTestSupport.h"
#include "handheld/ink/StrokePopup.h"
#include "handheld/ink/StrokeTestFiles.h"
#include "handheld/text/HbfFont.h"
#include "handheld/text/HbfTestFonts.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"

namespace {

using namespace canvastest;
using Log = std::vector<std::string>;

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kOrange = RGB(255, 102, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::string Rect(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// The animation's clock: time stands still unless the test moves it, waits
// return at once, and every painted cell and wait is written down. Paints in
// the stroke popup are marked "popup"; the popup's last state is saved.
class RecordingPacer : public CAnimationPacer {
 public:
  DWORD TickCount() override { return now; }
  void Wait(int milliseconds) override { log.push_back("wait " + std::to_string(milliseconds)); }
  void Painted(HWND hwnd, const RECT& cell, bool ink) override {
    const bool popup = ClassOf(hwnd) == kStrokeWinClass;
    log.push_back(std::string(popup ? "popup " : "") + (ink ? "ink " : "wipe ") + Rect(cell));
    if (popup) {
      GetWindowRect(GetParent(hwnd), &popupRect);
      if (!popupShot.empty()) wintest::SaveWindowImage(GetParent(hwnd), popupShot);
    }
  }
  DWORD now = 100000;
  Log log;
  RECT popupRect = {0, 0, 0, 0};
  std::wstring popupShot;  // screenshot name of the popup's last painted step
};

// The host records the keys that reach it, as the main window would get them.
struct KeyLog {
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) Keys().push_back(int(wParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  static std::vector<int>& Keys() {
    static std::vector<int> keys;
    return keys;
  }
};

// Stroke records of the fixture: 0x2122 in both files (two strokes, or a
// three-point trail), 0x2123 only in the small file, 0x2124 in neither.
stroketest::PairBytes LargePair() {
  return stroketest::BuildPair({{0x2122, std::string("\x02\x02\x00\x00\x01\x01\x01\x17\x17", 9)}});
}
stroketest::PairBytes SmallPair() {
  return stroketest::BuildPair({{0x2122, std::string("\x03\x12\x34\xFF", 4)}, {0x2123, std::string("\x02\x00\x11", 3)}});
}

GlyphRow Row(std::initializer_list<uint16_t> codes) {
  GlyphRow row;
  for (uint16_t c : codes) row.push_back(GlyphCode::FromValue(c));
  return row;
}

class JpnDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyLog::Keys().clear();
    hostProc_ = SetWindowLongPtrW(parent_.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeyLog::Proc));
    const auto large = LargePair(), small = SmallPair();
    dir_.Write("lgstrokes.ind", large.index);
    dir_.Write("lgstrokes.dat", large.data);
    dir_.Write("strokes.ind", small.index);
    dir_.Write("strokes.dat", small.data);
    font24_ = LoadFont("f24.hbf", 24);
    font16_ = LoadFont("f16.hbf", 16);
    font20_ = LoadFont("f20.hbf", 20);
    ASSERT_TRUE(font24_ && font16_ && font20_);
  }
  void TearDown() override {
    display_.reset();
    SetWindowLongPtrW(parent_.Get(), GWLP_WNDPROC, hostProc_);
  }

  std::unique_ptr<CHBFFont> LoadFont(const std::string& name, int size) {
    hbftest::WriteFont(dir_, name, size, size);
    return FindFont(fileio::Utf8ToWide(name), {dir_.Root().wstring()});
  }

  // A row of 240 x 60 at (10, 10) with an 8-pixel mark strip.
  CFlaggedJpnDisplay& Make(CGlyphFont* font, int width = 240, int height = 60, int align = TEXT_ALIGN_LEFT) {
    display_ = std::make_unique<CFlaggedJpnDisplay>(10, 10, width, height, parent_.Get(), parent_.Instance(),
                                                    WS_CHILD | WS_GROUP | WS_TABSTOP, font, StrokeFileNames{},
                                                    nullptr, align, 8);
    display_->SetDataFolders({dir_.Root().wstring()});
    display_->SetPacer(&pacer_);
    return *display_;
  }
  HWND Hwnd() const { return display_->GetHwnd(); }
  wintest::WindowPixels Pixels() const { return wintest::CaptureWindow(Hwnd()); }
  // A tap held for `heldMs` on (x, y).
  void Tap(int x, int y, DWORD heldMs = 200) {
    Down(Hwnd(), x, y);
    pacer_.now += heldMs;
    Up(Hwnd(), x, y);
  }
  void Key(WPARAM key, DWORD heldMs = 0) {
    SendMessageW(Hwnd(), WM_KEYDOWN, key, 1);
    pacer_.now += heldMs;
    SendMessageW(Hwnd(), WM_KEYUP, key, 1);
  }

  TestParent parent_;
  LONG_PTR hostProc_ = 0;
  testsupport::TempDir dir_;
  std::unique_ptr<CHBFFont> font24_, font16_, font20_;
  RecordingPacer pacer_;
  std::unique_ptr<CFlaggedJpnDisplay> display_;
};

// Flags 1 (no feedback data), 0 (neither) and 3 (both): an orange cross under
// the first, both crosses under the second, none under the third.
TEST_F(JpnDisplayTest, FlaggedRowMarksWhatEachCharacterLacks) {
  CFlaggedJpnDisplay& d = Make(font24_.get());
  d.SetTextAndFlags(Row({0x2122, 0x2123, 0x2124}), {1, 0, 3});
  Repaint(parent_.Get());
  const wintest::WindowPixels image = Pixels();
  wintest::SaveWindowImage(parent_.Get(), L"jpndisplay-flagged-row");
  // Cells (scale 2): x 4-52, 56-104, 108-156; glyphs rows 3-51; strip below.
  struct Case {
    int left;
    int blue;
    int orange;
  };
  for (const Case c : {Case{4, 0, 1}, Case{56, 1, 1}, Case{108, 0, 0}}) {
    const int blueLeft = CountColor(image, kBlue, c.left, 51, c.left + 24, 60);
    const int orangeRight = CountColor(image, kOrange, c.left + 24, 51, c.left + 48, 60);
    EXPECT_EQ(blueLeft > 0, c.blue == 1) << c.left;
    EXPECT_EQ(orangeRight > 0, c.orange == 1) << c.left;
    EXPECT_EQ(CountColor(image, kBlue, c.left + 24, 51, c.left + 48, 60), 0) << "blue only in the left half";
  }
  EXPECT_GT(CountColor(image, kBlack, 4, 3, 52, 51), 48 * 48 / 2) << "the solid glyph is drawn at scale 2";

  d.SetShown(FALSE);
  Repaint(parent_.Get());
  const wintest::WindowPixels hidden = Pixels();
  EXPECT_EQ(CountColor(hidden, kBlack, 4, 3, 156, 51), 0) << "a hidden row draws only its border";
  EXPECT_EQ(CountColor(hidden, kBlue, 0, 0, 240, 60), 0);
}

// Only sideways movement after the first move counts: 3 pixels are a tap,
// 4 are a drag that scrolls and animates nothing.
TEST_F(JpnDisplayTest, DragThresholdSeparatesTapsFromDrags) {
  CFlaggedJpnDisplay& d = Make(font24_.get());
  d.SetTextAndFlags(Row({0x2122, 0x2122, 0x2122, 0x2122, 0x2122, 0x2122, 0x2122, 0x2122, 0x2122, 0x2122}),
                    std::vector<StrokeDataFlags>(10, 3));
  // 10 glyphs: 240 + 27 = 267 pixels, wider than the row.
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  EXPECT_EQ(d.GetMinScrollOffset(), 240 - 2 * frame - 267);
  struct Case {
    std::vector<int> moves;
    bool animates;
    int offset;
  };
  const Case cases[] = {
      {{40, 38, 39}, true, -1},        // |-2| + |1| = 3, a tap (the offset moved by -1 all the same)
      {{40, 38, 40, 38}, false, -2},   // 2 + 2 + 2 = 6: a drag
      {{40, 20}, false, -20},
      {{40, 90}, false, 0},            // never right of the start
      {{40, -400}, false, 240 - 2 * frame - 267},  // never past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves.size());
    d.SetTextAndFlags(d.GetText(), d.GetFlags());  // back to offset 0
    pacer_.log.clear();
    Down(Hwnd(), c.moves.front(), 20);
    for (int x : c.moves) Move(Hwnd(), x, 20);
    pacer_.now += 200;
    Up(Hwnd(), c.moves.back(), 20);
    EXPECT_EQ(d.GetScrollOffset(), c.offset);
    EXPECT_EQ(!pacer_.log.empty(), c.animates);
  }
  d.SetTextAndFlags(d.GetText(), d.GetFlags());
  Down(Hwnd(), 200, 20);
  Move(Hwnd(), 200, 20);
  Move(Hwnd(), 180, 20);
  Up(Hwnd(), 180, 20);
  Repaint(parent_.Get());
  wintest::SaveWindowImage(parent_.Get(), L"jpndisplay-dragged-row");
  EXPECT_EQ(d.GetScrollOffset(), -20);
  // The first glyph now starts at 4 - 20: its left 16 columns are gone.
  EXPECT_GT(CountColor(Pixels(), kBlack, 4, 10, 8, 20), 0);

  // A row made wide enough for its text scrolls back into place.
  MoveWindow(Hwnd(), 10, 10, 290, 60, TRUE);
  EXPECT_EQ(d.GetMinScrollOffset(), 0);
  EXPECT_EQ(d.GetScrollOffset(), 0);
  MoveWindow(Hwnd(), 10, 10, 240, 60, TRUE);

  // A narrow text cannot be scrolled at all.
  d.SetTextAndFlags(Row({0x2122, 0x2122}), {3, 3});
  EXPECT_EQ(d.GetMinScrollOffset(), 0);
  Down(Hwnd(), 100, 20);
  Move(Hwnd(), 100, 20);
  Move(Hwnd(), 40, 20);
  Up(Hwnd(), 40, 20);
  EXPECT_EQ(d.GetScrollOffset(), 0);
}

TEST_F(JpnDisplayTest, LeftAndRightMoveTheHighlightAndKeepItInView) {
  CFlaggedJpnDisplay& d = Make(font24_.get());
  d.SetTextAndFlags(Row({0x2122, 0x2123, 0x2124, 0x2122, 0x2123, 0x2124, 0x2122, 0x2123, 0x2124, 0x2121}),
                    std::vector<StrokeDataFlags>(10, 3));
  EXPECT_EQ(d.GetSelection(), -1);
  SetFocus(Hwnd());
  EXPECT_EQ(d.GetSelection(), 0) << "taking the focus highlights the first character";
  Key(VK_LEFT);
  EXPECT_EQ(d.GetSelection(), 0) << "Left on the first character changes nothing";
  for (int i = 0; i < 9; ++i) Key(VK_RIGHT);
  EXPECT_EQ(d.GetSelection(), 9);
  Key(VK_RIGHT);
  EXPECT_EQ(d.GetSelection(), 9) << "Right on the last character changes nothing";
  // Glyph 9 (natural size, at 4 + 9 x 26.7) is scrolled in with a pixel to spare.
  const RECT last = GetGlyphCellRect(font24_.get(), 9, 0, 0, 240, 60, 10, TEXT_ALIGN_LEFT);
  EXPECT_EQ(last.left, 4 + 240);
  EXPECT_EQ(last.right + d.GetScrollOffset(), 239);
  Repaint(parent_.Get());
  wintest::SaveWindowImage(parent_.Get(), L"jpndisplay-highlight-last");
  const wintest::WindowPixels image = Pixels();
  const int cellLeft = last.left + d.GetScrollOffset();
  // The highlighted pattern glyph is inverted: mostly black with its ink clear.
  EXPECT_GT(CountColor(image, kBlack, cellLeft, 18, cellLeft + 24, 42), 24 * 24 * 3 / 4);
  for (int i = 0; i < 9; ++i) Key(VK_LEFT);
  EXPECT_EQ(d.GetSelection(), 0);
  EXPECT_GE(4 + d.GetScrollOffset(), 0) << "scrolled back until the first cell is in view";

  // Losing the focus keeps the highlight for later; getting it back by a
  // person's focus change starts again at the first character.
  Key(VK_RIGHT);
  SetFocus(parent_.Get());
  EXPECT_EQ(d.GetSelection(), -1);
  EXPECT_EQ(d.GetSavedSelection(), 1);
  SetFocus(Hwnd());
  EXPECT_EQ(d.GetSelection(), 0);

  // A new card keeps the highlight, but not beyond its own characters; a
  // text set alone starts it again at the first character.
  Key(VK_RIGHT);
  d.SetTextAndFlags(d.GetText(), d.GetFlags());
  EXPECT_EQ(d.GetSelection(), 1);
  d.SetTextAndFlags(Row({0x2122}), {3});
  EXPECT_EQ(d.GetSelection(), 0);
  d.SetTextAndFlags(Row({}), {});
  EXPECT_EQ(d.GetSelection(), -1);
  d.SetTextAndFlags(Row({0x2122, 0x2123}), {3, 3});
  Key(VK_RIGHT);
  EXPECT_EQ(d.GetSelection(), 0) << "Right with nothing highlighted starts at the first character";
  d.SetText(Row({0x2122, 0x2123}));
  EXPECT_EQ(d.GetSelection(), 0);

  // Tab, Up and Down go to the parent for its focus ring.
  KeyLog::Keys().clear();
  Key(VK_TAB);
  Key(VK_UP);
  Key(VK_DOWN);
  Key('A');
  EXPECT_EQ(KeyLog::Keys(), (std::vector<int>{VK_TAB, VK_UP, VK_DOWN}));
}

// A person's key, posted to the window with the focus and taken from the loop.
void PressKey(WPARAM key) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, key, 0x00000001);
  PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
  wintest::PumpMessages();
}

// The stylus down at (x0, y), moved to x1 and lifted there, through the loop.
void Stroke(HWND hwnd, int x0, int x1, int y) {
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
  PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x0, y));
  PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y));
  PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x1, y));
  wintest::PumpMessages();
}

// Taps, the highlight kept in view and the animation's cell all follow the
// row as it is drawn, left or centred, dragged or not. Solid test glyphs
// draw black; the highlighted one is drawn inverted, blank.
TEST_F(JpnDisplayTest, TapsHighlightAndAnimationFollowTheDrawnRow) {
  const struct Case {
    const char* name;
    int align, count, drag, rights;
  } cases[] = {
      {"left, dragged", TEXT_ALIGN_LEFT, 10, -20, 4},
      {"centred and too wide, dragged", TEXT_ALIGN_CENTER, 10, -20, 4},
      {"centred and too wide, Right to the last", TEXT_ALIGN_CENTER, 10, 0, 9},
      {"centred and fitting, dragged", TEXT_ALIGN_CENTER, 3, -20, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFlaggedJpnDisplay& d = Make(font24_.get(), 240, 60, c.align);
    d.SetLargeStrokes(FALSE);  // in place: the log names the wiped cell
    GlyphRow row;
    for (int i = 0; i < c.count; ++i) row.push_back(GlyphCode::FromValue(0x2122));
    d.SetTextAndFlags(row, std::vector<StrokeDataFlags>(size_t(c.count), 3));
    ShowWindow(Hwnd(), SW_SHOW);
    if (c.drag) Stroke(Hwnd(), 200, 200 + c.drag, 30);
    // The learner's window is the active one, so the display can take the focus.
    SetForegroundWindow(GetAncestor(Hwnd(), GA_ROOT));
    SetActiveWindow(GetAncestor(Hwnd(), GA_ROOT));
    wintest::PumpMessages();
    SetFocus(Hwnd());
    ASSERT_EQ(GetFocus(), Hwnd());
    for (int i = 0; i < c.rights; ++i) PressKey(VK_RIGHT);
    ASSERT_EQ(d.GetSelection(), c.rights);
    Repaint(parent_.Get());
    const wintest::WindowPixels image = Pixels();

    // The action key animates the highlighted character in its drawn cell.
    pacer_.log.clear();
    PressKey(VK_RETURN);
    ASSERT_FALSE(pacer_.log.empty());
    RECT cell{};
    ASSERT_EQ(sscanf(pacer_.log.front().c_str(), "wipe %ld,%ld,%ld,%ld", &cell.left, &cell.top, &cell.right,
                     &cell.bottom), 4)
        << pacer_.log.front();
    EXPECT_GE(cell.left, 0) << "the highlighted character is in view";
    EXPECT_LE(cell.right, 240);
    const int y = (cell.top + cell.bottom) / 2;
    // Blank inside the frame that clips the row: the highlighted glyph.
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    EXPECT_EQ(CountColor(image, kBlack, std::max<int>(cell.left, frame), y, std::min<int>(cell.right, 240 - frame), y + 1),
              0);
    if (cell.left >= 8) EXPECT_EQ(image.At(cell.left - 8, y), kBlack) << "its neighbour, drawn";
    // A tap on that cell plays the same character in the same cell.
    pacer_.log.clear();
    Stroke(Hwnd(), (cell.left + cell.right) / 2, (cell.left + cell.right) / 2, y);
    ASSERT_FALSE(pacer_.log.empty());
    EXPECT_EQ(pacer_.log.front(), "wipe " + Rect(cell));
    display_.reset();
  }
}

// In place, small glyphs (16 pixels, Large Strokes off): the cell is wiped
// and the 16 x 16 trail scaled onto it, a wait of the period before each point.
TEST_F(JpnDisplayTest, SmallGlyphsPlayTheTrailInPlace) {
  CFlaggedJpnDisplay& d = Make(font16_.get());
  d.SetLargeStrokes(FALSE);
  d.SetTextAndFlags(Row({0x2122, 0x2123, 0x2124}), {3, 3, 3});
  Repaint(parent_.Get());
  Tap(20, 20);  // 200 ms: period 30, doubled for 16-pixel glyphs without Large Strokes
  // Cell 0 in the full height: scale 3, (4, 6) - (52, 54); points (1,2) (3,4) (15,15).
  EXPECT_EQ(pacer_.log, (Log{"wipe 4,6,52,54", "wait 60", "ink 7,12,10,15", "wait 60", "ink 13,18,16,21", "wait 60",
                             "ink 49,51,52,54"}));
  const wintest::WindowPixels image = Pixels();
  EXPECT_EQ(image.At(8, 13), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(image.At(20, 30), kWhite) << "the wiped cell stays white between the points";
}

// In place, large glyphs (24 pixels, Large Strokes off): the 24-grid strokes
// with a pause of 15 half-periods before and after each stroke.
TEST_F(JpnDisplayTest, LargeGlyphsPlayTheStrokesInPlace) {
  CFlaggedJpnDisplay& d = Make(font24_.get());
  d.SetLargeStrokes(FALSE);
  d.SetTextAndFlags(Row({0x2122, 0x2123, 0x2124}), {3, 3, 3});
  Repaint(parent_.Get());
  Tap(20, 20);
  EXPECT_EQ(pacer_.log, (Log{"wipe 4,3,52,51", "wait 225", "ink 4,3,6,5", "wait 15", "ink 6,5,8,7", "wait 15",
                             "wait 225", "ink 50,49,52,51", "wait 15", "wait 225"}));
  wintest::SaveWindowImage(parent_.Get(), L"jpndisplay-in-place-end");
  const wintest::WindowPixels image = Pixels();
  EXPECT_EQ(image.At(5, 4), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(image.At(51, 50), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(image.At(30, 30), kWhite);

  // Only in the small file: the trail goes to the popup instead.
  pacer_.log.clear();
  Tap(70, 20);
  EXPECT_EQ(pacer_.log, (Log{"wait 30", "popup ink 5,5,8,8", "wait 30", "popup ink 8,8,11,11"}));
}

// A glyph smaller than the 24-point grid still shows every point.
TEST_F(JpnDisplayTest, CellNarrowerThanTheGridStillShowsEveryPoint) {
  CFlaggedJpnDisplay& d = Make(font20_.get(), 60, 30);
  d.SetLargeStrokes(FALSE);
  d.SetTextAndFlags(Row({0x2122}), {3});
  Tap(10, 10);
  ASSERT_GE(pacer_.log.size(), 3u);
  // Cell (4, 5) - (24, 25), one pixel per grid point.
  EXPECT_EQ(pacer_.log[0], "wipe 4,5,24,25");
  EXPECT_EQ(pacer_.log[2], "ink 4,5,5,6");
}

// Large Strokes on: the popup, 58 x 58 and 48 pixels below the owner's top,
// draws the strokes in 2 x 2 cells with half the period per point.
TEST_F(JpnDisplayTest, LargeStrokesPlayInThePopup) {
  CFlaggedJpnDisplay& d = Make(font24_.get());
  d.SetTextAndFlags(Row({0x2122, 0x2123, 0x2124}), {3, 3, 3});
  Repaint(parent_.Get());
  pacer_.popupShot = L"jpndisplay-popup-large-end";
  Tap(20, 20);
  // Each point waits its step first and then shows, as the trail's do.
  EXPECT_EQ(pacer_.log, (Log{"wait 225", "wait 15", "popup ink 5,5,7,7", "wait 15", "popup ink 7,7,9,9", "wait 225",
                             "wait 15", "popup ink 51,51,53,53", "wait 225"}));
  EXPECT_EQ(Rect(pacer_.popupRect), Rect(RECT{121, 48, 179, 106})) << "centred on the 300-pixel host";

  // The character only in the small file: its trail in 3 x 3 cells, the full period per point.
  pacer_.log.clear();
  Tap(70, 20);
  EXPECT_EQ(pacer_.log, (Log{"wait 30", "popup ink 5,5,8,8", "wait 30", "popup ink 8,8,11,11"}));

  // In neither file: nothing at all.
  pacer_.log.clear();
  Tap(120, 20);
  EXPECT_TRUE(pacer_.log.empty());
}

// A Big5 or Korean code can equal a GB key of the stroke files; without its
// flag bit 0 (as MarkStrokeData leaves it for those lessons) nothing plays.
TEST_F(JpnDisplayTest, OnlyCharactersFlaggedWithStrokeDataAnimate) {
  CFlaggedJpnDisplay& d = Make(font24_.get());
  d.SetTextAndFlags(Row({0x2122, 0x2123}), {2, 0});
  Tap(20, 20);
  Tap(70, 20);
  EXPECT_TRUE(pacer_.log.empty());
  d.SetTextAndFlags(Row({0x2122, 0x2123}), {});
  Tap(20, 20);
  EXPECT_TRUE(pacer_.log.empty()) << "a row without flags plays nothing";
  d.SetTextAndFlags(Row({0x2122}), {1});
  Tap(20, 20);
  EXPECT_FALSE(pacer_.log.empty());
}

TEST_F(JpnDisplayTest, HoldingLongerSlowsTheAnimation) {
  CFlaggedJpnDisplay& d = Make(font24_.get());
  d.SetTextAndFlags(Row({0x2123}), {1});
  Tap(20, 20, 5000);  // counts as 3000 ms: 200 ms per point
  EXPECT_EQ(pacer_.log, (Log{"wait 200", "popup ink 5,5,8,8", "wait 200", "popup ink 8,8,11,11"}));
  pacer_.log.clear();
  d.SetShown(FALSE);
  Tap(20, 20);
  EXPECT_TRUE(pacer_.log.empty()) << "a hidden row ignores the stylus";
}

// The action key plays the highlighted character, timed by how long it was
// held, and the highlight is still there when the popup has gone.
TEST_F(JpnDisplayTest, ActionKeyPlaysTheHighlightedCharacterAndKeepsTheHighlight) {
  CFlaggedJpnDisplay& d = Make(font24_.get());
  d.SetTextAndFlags(Row({0x2124, 0x2123}), {1, 1});
  SetFocus(Hwnd());
  Key(VK_RIGHT);
  Key(VK_RETURN, 1500);  // 100 ms per point
  EXPECT_EQ(pacer_.log, (Log{"wait 100", "popup ink 5,5,8,8", "wait 100", "popup ink 8,8,11,11"}));
  EXPECT_EQ(GetFocus(), Hwnd());
  EXPECT_EQ(d.GetSelection(), 1);
  pacer_.log.clear();
  Key(CStrokeAnimDisplay::kActionKey, 0);
  EXPECT_EQ(pacer_.log.front(), "wait 30");
  // Without a selection the key does nothing.
  pacer_.log.clear();
  SetFocus(parent_.Get());
  SendMessageW(Hwnd(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(Hwnd(), WM_KEYUP, VK_RETURN, 1);
  EXPECT_TRUE(pacer_.log.empty());
}

// The rows' paper (bitmap 117 as a pattern brush) ends at the row's right
// edge, whatever the row's width.
TEST_F(JpnDisplayTest, PaperPatternIsAlignedToTheRightEdge) {
  win32::ScopedBitmap paper(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(117)));
  ASSERT_TRUE(paper);
  win32::ScopedBrush brush(CreatePatternBrush(paper.Get()));
  display_ = std::make_unique<CFlaggedJpnDisplay>(10, 10, 200, 40, parent_.Get(), parent_.Instance(), WS_CHILD,
                                                  font24_.get(), StrokeFileNames{}, brush.Get(), TEXT_ALIGN_LEFT, 8);
  Repaint(parent_.Get());
  win32::ScopedMemoryDC memory;
  win32::ScopedSelect select(memory.Get(), paper.Get());
  const wintest::WindowPixels image = Pixels();
  for (int x : {10, 100, 190}) {
    for (int y : {5, 17, 33}) EXPECT_EQ(image.At(x, y), GetPixel(memory.Get(), x + 40, y % 10)) << x << "," << y;
  }
  display_.reset();
}

// The real font and stroke files: 亜 (0x3021) drawn whole in place and in the popup.
TEST_F(JpnDisplayTest, RealKanjiPlaysItsStrokesInPlaceAndInThePopup) {
  const char* env = std::getenv("BM_DATA_DIR");
  if (!env || !*env) GTEST_SKIP() << "BM_DATA_DIR is not set";
  const DataFolders folders = {fileio::Utf8ToWide(env)};
  std::unique_ptr<CHBFFont> kanji = FindFont(L"kanji24.hbf", folders);
  if (!kanji || !FindStrokeRecord(0x3021, L"lgstrokes.ind", folders).found) GTEST_SKIP() << "no real data in " << env;
  CFlaggedJpnDisplay& d = Make(kanji.get());
  d.SetDataFolders(folders);
  d.SetLargeStrokes(FALSE);
  d.SetTextAndFlags(Row({0x3021, 0x3022, 0x3023}), {3, 3, 3});
  Repaint(parent_.Get());
  {
    // A real written form on the rows' paper, with marks where data is missing.
    win32::ScopedBitmap paper(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(117)));
    win32::ScopedBrush brush(CreatePatternBrush(paper.Get()));
    CFlaggedJpnDisplay row(10, 80, 240, 44, parent_.Get(), parent_.Instance(), WS_CHILD, kanji.get(),
                           StrokeFileNames{}, brush.Get(), TEXT_ALIGN_LEFT, 8);
    row.SetTextAndFlags(Row({0x3021, 0x3022, 0x3023, 0x3024, 0x2422, 0x2124}), {3, 1, 2, 0, 3, 0});
    Repaint(parent_.Get());
    wintest::SaveWindowImage(parent_.Get(), L"jpndisplay-real-flagged-row");
    DestroyWindow(row.GetHwnd());
  }
  Tap(20, 20, 1500);
  wintest::SaveWindowImage(parent_.Get(), L"jpndisplay-real-in-place-end");
  const wintest::WindowPixels image = Pixels();
  EXPECT_GT(CountColor(image, GetSysColor(COLOR_WINDOWTEXT), 4, 3, 52, 51), 100);
  int strokes = 0;
  for (const std::string& step : pacer_.log) strokes += step == "wait 750" ? 1 : 0;
  EXPECT_EQ(strokes, 8) << "亜 has seven strokes: one pause before them and one after each";

  d.SetLargeStrokes(TRUE);
  pacer_.log.clear();
  pacer_.popupShot = L"jpndisplay-real-popup-end";
  Tap(20, 20, 1500);
  EXPECT_GT(pacer_.log.size(), 20u);
  EXPECT_EQ(pacer_.log.front(), "wait 750");
}

}  // namespace
