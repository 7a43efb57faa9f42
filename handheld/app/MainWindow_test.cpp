// The study screen as a person meets it: the welcome screen in portrait and
// landscape, a button device, the live and judged ink, the copies to the
// clipboard, the About dialog, and no GDI object left behind.
#include "handheld/app/MainWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "handheld/app/DialogTestDriver.h"
#include "handheld/app/StatusArea.h"
#include "handheld/app/TestFrame.h"
#include "handheld/ink/BMPTextWindow.h"
#include "handheld/ink/ClearableDrawArea.h"
#include "handheld/ink/StrokeTestFiles.h"
#include "handheld/res/resource.h"
#include "handheld/text/CharDecoder.h"
#include "handheld/text/ComboEditDisplay.h"
#include "handheld/text/ComboJpnDisplay.h"
#include "handheld/text/HbfTestFonts.h"
#include "platform/fileio/WideText.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/HelpPage.h"
#include "platform/pocketpc/HelpViewer.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/wintest/ProcessObjects.h"
#include "platform/wintest/ScreenImage.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using namespace brushmark;
using namespace brushmark::testing;

constexpr COLORREF kOrange = RGB(255, 102, 0);
HWND g_about = nullptr;

LayoutBox BoxIn(HWND hwnd, HWND parent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return LayoutBox{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string Show(const LayoutBox& b) {
  return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.width) + ", " +
         std::to_string(b.height) + ")";
}

int CountColor(const wintest::WindowPixels& pixels, COLORREF color) {
  int n = 0;
  for (COLORREF p : pixels.pixels) n += p == color;
  return n;
}

void Click(HWND hwnd, int x, int y) {
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A stroke as the stylus draws it on the canvas surface, from (x1, y) to (x2, y).
void DrawLine(HWND surface, int x1, int x2, int y, bool lift = true) {
  SendMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x1, y));
  const int step = x2 > x1 ? 5 : -5;
  for (int x = x1 + step; step > 0 ? x <= x2 : x >= x2; x += step)
    SendMessageW(surface, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
  if (lift) SendMessageW(surface, WM_LBUTTONUP, 0, MAKELPARAM(x2, y));
}

class MainWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    pocketpc::SetScreenSize(pocketpc::ScreenSize{240, 320});
    pocketpc::SetDeviceVersion(pocketpc::DeviceVersion{});
  }

  // Every child where the layout function puts it.
  static void ExpectLaidOut(CBrushmark* main) {
    HWND hwnd = main->GetHwnd();
    const MainLayout layout = main->ComputeLayout();
    EXPECT_EQ(BoxIn(main->GetMeaningRow()->GetHwnd(), hwnd), layout.meaning);
    EXPECT_EQ(BoxIn(main->GetReadingRow()->GetHwnd(), hwnd), layout.reading);
    EXPECT_EQ(BoxIn(main->GetKanjiRow()->GetHwnd(), hwnd), layout.kanji)
        << Show(BoxIn(main->GetKanjiRow()->GetHwnd(), hwnd));
    EXPECT_EQ(BoxIn(main->GetStatusArea()->GetHwnd(), hwnd), layout.status)
        << Show(BoxIn(main->GetStatusArea()->GetHwnd(), hwnd));
    if (layout.canvasShown != LayoutShow::Hide) {
      EXPECT_EQ(BoxIn(main->GetCanvas()->GetHwnd(), hwnd), layout.canvas)
          << Show(BoxIn(main->GetCanvas()->GetHwnd(), hwnd));
    }
    EXPECT_EQ(IsWindowVisible(main->GetCanvas()->GetHwnd()) != 0, layout.canvasShown != LayoutShow::Hide);
    if (layout.movePicture) {
      EXPECT_EQ(BoxIn(main->GetPictureWindow()->GetHwnd(), hwnd), layout.picture);
    }
    if (layout.hasButtons) {
      EXPECT_EQ(BoxIn(main->GetButton(CBrushmark::kShowButton), hwnd), layout.show);
      EXPECT_EQ(BoxIn(main->GetButton(CBrushmark::kRestartButton), hwnd), layout.restart);
      EXPECT_EQ(BoxIn(main->GetButton(CBrushmark::kRightButton), hwnd), layout.right);
      EXPECT_EQ(BoxIn(main->GetButton(CBrushmark::kWrongButton), hwnd), layout.wrong);
    }
  }

  TestDevice device_;
};

// The VGA screen shows the study screen as the quarter-VGA one does, twice
// as fine: the rows, the status line and the canvas take the device's
// doubled dialog units and metrics, and the status line its doubled font.
TEST_F(MainWindowTest, VgaScreenShowsTheStudyScreenTwiceAsFine) {
  struct Seen {
    LayoutBox meaning, kanji, status, canvas;
    int statusFontHeight = 0;
  };
  auto look = [](pocketpc::ScreenSize size) {
    pocketpc::SetScreenSize(size);
    RunningFrame running(L"\\My Documents\\a.kf");
    PumpMessages();
    CBrushmark* main = running.Main();
    HWND hwnd = main->GetHwnd();
    Seen seen{BoxIn(main->GetMeaningRow()->GetHwnd(), hwnd), BoxIn(main->GetKanjiRow()->GetHwnd(), hwnd),
              BoxIn(main->GetStatusArea()->GetHwnd(), hwnd), BoxIn(main->GetCanvas()->GetHwnd(), hwnd)};
    HFONT font = reinterpret_cast<HFONT>(
        SendMessageW(main->GetMeaningRow()->GetEdit(), WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    GetObjectW(font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT), sizeof logical, &logical);
    seen.statusFontHeight = std::abs(logical.lfHeight);
    return seen;
  };
  const Seen quarter = look(pocketpc::ScreenSize{240, 320});
  const Seen vga = look(pocketpc::ScreenSize{480, 640});
  const struct {
    const char* what;
    int small, large;
  } sizes[] = {{"meaning row height", quarter.meaning.height, vga.meaning.height},
               {"written-form row height", quarter.kanji.height, vga.kanji.height},
               {"status line height", quarter.status.height, vga.status.height},
               {"status line top", quarter.status.y, vga.status.y},
               {"canvas top", quarter.canvas.y, vga.canvas.y},
               {"meaning font height", quarter.statusFontHeight, vga.statusFontHeight}};
  // Sums of rounded dialog units round a little differently at each size.
  for (const auto& c : sizes) {
    EXPECT_NEAR(c.large, 2 * c.small, 2 + c.small / 25) << c.what;
  }
}

TEST_F(MainWindowTest, WelcomeScreenInPortraitAndLandscape) {
  RunningFrame running;
  CBrushmark* main = running.Main();
  ASSERT_NE(main->GetCanvas(), nullptr);
  ASSERT_NE(main->GetStatusArea(), nullptr);
  ASSERT_NE(main->GetPictureWindow(), nullptr);
  EXPECT_FALSE(main->IsButtonDevice());
  EXPECT_EQ(main->GetButton(CBrushmark::kShowButton), nullptr);
  EXPECT_EQ(main->GetPictureWindow()->GetBitmapNumber(), IDB_WELCOME);
  EXPECT_TRUE(IsWindowVisible(main->GetPictureWindow()->GetHwnd()));
  EXPECT_EQ(GetWindow(main->GetHwnd(), GW_CHILD), main->GetPictureWindow()->GetHwnd()) << "the picture on top";
  ASSERT_TRUE(main->GetCanvas()->GetDrawArea()->GetText().has_value());
  EXPECT_EQ(*main->GetCanvas()->GetDrawArea()->GetText(), LoadResString(IDS_WELCOME));
  EXPECT_EQ(GetDlgCtrlID(main->GetKeyForwarder()), IDC_KEY_FORWARDER);
  const struct {
    HWND hwnd;
    const wchar_t* name;
  } classes[] = {{main->GetStatusArea()->GetHwnd(), L"StatusArea"},
                 {main->GetMeaningRow()->GetHwnd(), L"ComboEditDisplay"},
                 {main->GetReadingRow()->GetHwnd(), L"ComboJpnDisplay"},
                 {main->GetKanjiRow()->GetHwnd(), L"ComboJpnDisplay"},
                 {main->GetPictureWindow()->GetHwnd(), L"BmpWindow"},
                 {main->GetCanvas()->GetHwnd(), L"ClearableDrawArea"}};
  for (const auto& c : classes) {
    wchar_t name[32] = L"";
    GetClassNameW(c.hwnd, name, 32);
    EXPECT_STREQ(name, c.name);
    EXPECT_EQ(GetParent(c.hwnd), main->GetHwnd());
    EXPECT_TRUE(IsWindowVisible(c.hwnd)) << std::wstring(c.name).size();
  }
  EXPECT_EQ(main->ComputeLayout().shape, MainLayout::Portrait);
  ExpectLaidOut(main);
  PumpMessages();
  HWND host = pocketpc::GetScreenHost();
  UpdateWindow(host);
  EXPECT_FALSE(wintest::SaveWindowImage(host, L"welcome-portrait").empty());
  wintest::WindowPixels portrait = wintest::CaptureWindow(main->GetHwnd());
  EXPECT_GT(CountColor(portrait, RGB(255, 255, 255)), portrait.width * 20) << "the picture's white ground";

  pocketpc::SetScreenSize(pocketpc::ScreenSize{320, 240});
  PumpMessages();
  EXPECT_EQ(main->ComputeLayout().shape, MainLayout::Landscape);
  ExpectLaidOut(main);
  UpdateWindow(host);
  EXPECT_FALSE(wintest::SaveWindowImage(host, L"welcome-landscape").empty());

  // Without the picture (as once a lesson is open) the canvas and the status line show.
  ShowWindow(main->GetPictureWindow()->GetHwnd(), SW_HIDE);
  UpdateWindow(host);
  EXPECT_FALSE(wintest::SaveWindowImage(host, L"study-landscape-empty").empty());
}

TEST_F(MainWindowTest, KeysReachTheMainWindowThroughTheKeyForwardingButton) {
  RunningFrame running;
  CBrushmark* main = running.Main();
  HWND forwarder = main->GetKeyForwarder();
  ASSERT_NE(forwarder, nullptr);
  EXPECT_EQ(GetParent(forwarder), main->GetHwnd());
  // The main window answers 1 for a key it does not handle; a plain button 0.
  EXPECT_EQ(SendMessageW(forwarder, WM_KEYDOWN, VK_LEFT, 0), 1);
  EXPECT_EQ(SendMessageW(forwarder, WM_KEYUP, VK_LEFT, 0xC0000001), 1);
  {
    sessiontest::DialogTestDriver driver([](HWND about) { PostMessageW(about, WM_COMMAND, IDM_OK, 0); });
    SendMessageW(running.Frame(), WM_COMMAND, IDM_ABOUT, 0);
  }
  EXPECT_EQ(GetFocus(), forwarder) << "after a dialog the keys go to the main window again";
}

TEST_F(MainWindowTest, DrawingOffHidesTheCanvasAndTheRowsTakeItsPlace) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD off = 0;
  RegSetValueExW(key, L"draw", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof off);
  RegCloseKey(key);
  RunningFrame running;
  CBrushmark* main = running.Main();
  EXPECT_EQ(main->GetSettings().draw, 0);
  EXPECT_FALSE(IsWindowVisible(main->GetCanvas()->GetHwnd())) << "the stored setting hides it from the start";
  RECT r = main->GetRect();
  main->OnSize(r.left, r.top, r.right, r.bottom);
  EXPECT_EQ(main->ComputeLayout().shape, MainLayout::NoCanvas);
  EXPECT_FALSE(IsWindowVisible(main->GetCanvas()->GetHwnd()));
  ExpectLaidOut(main);
  main->GetSettings().draw = 1;
  pocketpc::SetScreenSize(pocketpc::ScreenSize{320, 240});
  PumpMessages();
  EXPECT_TRUE(IsWindowVisible(main->GetCanvas()->GetHwnd())) << "landscape shows the canvas again";
}

TEST_F(MainWindowTest, ButtonDeviceHasFourColouredPushButtons) {
  pocketpc::SetDeviceVersion(pocketpc::DeviceVersion{true, 4, 21});
  RunningFrame running;
  CBrushmark* main = running.Main();
  ASSERT_TRUE(main->IsButtonDevice());
  const struct {
    CBrushmark::Button which;
    int id;
    const wchar_t* caption;
    bool visible;
  } buttons[] = {{CBrushmark::kRightButton, 1002, L"Right", false},
                 {CBrushmark::kWrongButton, 1003, L"Wrong", false},
                 {CBrushmark::kShowButton, 1001, L"Show", true},
                 {CBrushmark::kRestartButton, 1009, L"Restart", false}};
  for (const auto& b : buttons) {
    HWND button = main->GetButton(b.which);
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_EQ(GetDlgCtrlID(button), b.id);
    wchar_t text[32] = L"";
    GetWindowTextW(button, text, 32);
    EXPECT_STREQ(text, b.caption);
    EXPECT_EQ(IsWindowVisible(button) != 0, b.visible) << b.id;
    EXPECT_FALSE(IsWindowEnabled(button)) << "no command before a card is shown";
  }
  EXPECT_EQ(main->ComputeLayout().shape, MainLayout::Portrait);
  ExpectLaidOut(main);

  // The colours are the buttons' own: their brushes and white captions.
  win32::ScopedMemoryDC dc(nullptr);
  SetTextColor(dc.Get(), RGB(1, 2, 3));
  HBRUSH green = main->OnCtlColorBtn(dc.Get(), main->GetButton(CBrushmark::kRightButton));
  ASSERT_NE(green, nullptr);
  LOGBRUSH brush{};
  GetObjectW(green, sizeof brush, &brush);
  EXPECT_EQ(brush.lbColor, RGB(0, 170, 0));
  EXPECT_EQ(GetTextColor(dc.Get()), RGB(255, 255, 255));
  EXPECT_EQ(main->OnCtlColorBtn(dc.Get(), main->GetKeyForwarder()), nullptr) << "other buttons keep theirs";

  // With a card on the screen (the picture gone) every button shows its colour.
  ShowWindow(main->GetPictureWindow()->GetHwnd(), SW_HIDE);
  for (int i = 0; i < CBrushmark::kButtonCount; ++i) {
    for (int j = 0; j < CBrushmark::kButtonCount; ++j) {
      HWND other = main->GetButton(static_cast<CBrushmark::Button>(j));
      EnableWindow(other, TRUE);
      ShowWindow(other, i == j ? SW_SHOW : SW_HIDE);
    }
    HWND button = main->GetButton(static_cast<CBrushmark::Button>(i));
    UpdateWindow(main->GetHwnd());
    wintest::WindowPixels pixels = wintest::CaptureWindow(button);
    ASSERT_FALSE(pixels.Empty());
    EXPECT_EQ(pixels.At(4, 4), CBrushmark::kButtonColors[i]) << i;
    EXPECT_GT(CountColor(pixels, RGB(255, 255, 255)), 10) << "white caption " << i;
  }
  // As after Show: Right and Wrong up.
  ShowWindow(main->GetButton(CBrushmark::kRightButton), SW_SHOW);
  ShowWindow(main->GetButton(CBrushmark::kWrongButton), SW_SHOW);
  ShowWindow(main->GetButton(CBrushmark::kRestartButton), SW_HIDE);
  UpdateWindow(pocketpc::GetScreenHost());
  EXPECT_FALSE(wintest::SaveWindowImage(pocketpc::GetScreenHost(), L"button-device").empty());
  Click(main->GetButton(CBrushmark::kRightButton), 5, 5);
  PumpMessages();

  pocketpc::SetScreenSize(pocketpc::ScreenSize{320, 240});
  PumpMessages();
  EXPECT_EQ(main->ComputeLayout().shape, MainLayout::Landscape);
  ExpectLaidOut(main);
  UpdateWindow(pocketpc::GetScreenHost());
  EXPECT_FALSE(wintest::SaveWindowImage(pocketpc::GetScreenHost(), L"button-device-landscape").empty());
}

class MainWindowInkTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // One character, 亜 (JIS 0x3021), written with one stroke to the right.
    const stroketest::PairBytes pair = stroketest::BuildPair({{0x3021, stroketest::FeedbackBytes({{4, 4, 4}})}});
    device_.Dir().Write("Windows/feedback.ind", pair.index);
    device_.Dir().Write("Windows/feedback.dat", pair.data);
    const GlyphCode written[] = {GlyphCode{0x30, 0x21}};
    card_ = CLessonEntry::New(written, {}, "");
    card_->WrittenFlags()[0] = 3;
  }
  CLessonEntry::Owned card_;
};

TEST_F(MainWindowInkTest, LiveInkIsOrangeAndFinishedStrokesAreJudged) {
  RunningFrame running;
  CBrushmark* main = running.Main();
  ShowWindow(main->GetPictureWindow()->GetHwnd(), SW_HIDE);
  main->SetCurrentCard(card_.get());
  CDrawArea* surface = main->GetCanvas()->GetDrawArea();
  HWND hwnd = surface->GetHwnd();
  PumpMessages();
  UpdateWindow(hwnd);

  DrawLine(hwnd, 20, 100, 40, false);
  EXPECT_EQ(surface->GetDrawPen(), main->GetOrangePen());
  EXPECT_GT(CountColor(wintest::CaptureWindow(hwnd), kOrange), 100) << "the live stroke in orange";
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 40));
  ASSERT_EQ(surface->GetStrokeCount(), 1u);
  EXPECT_EQ(surface->GetStrokeColor(0), RGB(0, 0, 0)) << "drawn as stored: correct";

  DrawLine(hwnd, 100, 20, 60);
  ASSERT_EQ(surface->GetStrokeCount(), 2u);
  EXPECT_EQ(surface->GetStrokeColor(1), RGB(255, 0, 0)) << "a stroke more than the character has";
  UpdateWindow(hwnd);
  EXPECT_FALSE(wintest::SaveWindowImage(main->GetCanvas()->GetHwnd(), L"stroke-feedback").empty());

  // Feedback off: the default ink, nothing judged.
  main->GetSettings().feedback = 0;
  surface->Clear();
  DrawLine(hwnd, 100, 20, 40);
  EXPECT_NE(surface->GetDrawPen(), main->GetOrangePen());
  EXPECT_EQ(surface->GetStrokeColor(0), GetSysColor(COLOR_WINDOWTEXT));

  // A character without feedback data: not orange, judged correct.
  main->GetSettings().feedback = 1;
  card_->WrittenFlags()[0] = 1;
  surface->Clear();
  DrawLine(hwnd, 100, 20, 40);
  EXPECT_NE(surface->GetDrawPen(), main->GetOrangePen());
  EXPECT_EQ(surface->GetStrokeColor(0), RGB(0, 0, 0));
  main->SetCurrentCard(nullptr);
}

// What the canvas holds of the card, as an answer's grade reads it.
TEST_F(MainWindowInkTest, TheWritingIsSummedUpForTheAnswersGrade) {
  // A second character of two strokes (right, then down) after 亜.
  const stroketest::PairBytes pair = stroketest::BuildPair(
      {{0x3021, stroketest::FeedbackBytes({{4, 4, 4}})}, {0x3022, stroketest::FeedbackBytes({{4, 4, 4}, {8, 8, 8}})}});
  device_.Dir().Write("Windows/feedback.ind", pair.index);
  device_.Dir().Write("Windows/feedback.dat", pair.data);
  const GlyphCode written[] = {GlyphCode{0x30, 0x21}, GlyphCode{0x30, 0x22}};
  CLessonEntry::Owned card = CLessonEntry::New(written, {}, "");
  card->WrittenFlags()[0] = card->WrittenFlags()[1] = 3;
  RunningFrame running;
  CBrushmark* main = running.Main();
  ShowWindow(main->GetPictureWindow()->GetHwnd(), SW_HIDE);
  main->SetCurrentCard(card.get());
  CDrawArea* surface = main->GetCanvas()->GetDrawArea();
  HWND hwnd = surface->GetHwnd();
  PumpMessages();
  EXPECT_FALSE(main->SummarizeWriting().judged) << "nothing written";

  DrawLine(hwnd, 20, 100, 40);  // 亜 to the right: black
  DrawLine(hwnd, 20, 100, 60);  // the second character's first stroke: black
  WritingSummary two = main->SummarizeWriting();
  EXPECT_TRUE(two.judged);
  EXPECT_EQ(two.strokes, 2u);
  EXPECT_TRUE(two.allBlack);
  EXPECT_FALSE(two.anyRed);
  EXPECT_TRUE(two.missingStrokes) << "the down stroke is still to come";

  DrawLine(hwnd, 100, 20, 80);  // to the left where down was stored: red
  const WritingSummary three = main->SummarizeWriting();
  EXPECT_FALSE(three.allBlack);
  EXPECT_TRUE(three.anyRed);
  EXPECT_FALSE(three.missingStrokes);

  main->GetSettings().feedback = 0;
  PumpMessages();
  surface->Clear();
  DrawLine(hwnd, 20, 100, 40);
  EXPECT_FALSE(main->SummarizeWriting().judged) << "feedback off: nothing was judged";
  main->GetSettings().feedback = 1;
  main->SetCurrentCard(nullptr);
}

using GridStrokes = std::vector<std::vector<StrokePoint>>;

// 三 (JIS 0x3B30) as the real large-stroke data holds it: three strokes to
// the right, one under the other, which the direction judge cannot tell apart.
const GridStrokes kThree = {
    {{6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {10, 4}, {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}, {16, 4}, {17, 4},
     {18, 4}},
    {{6, 12}, {7, 12}, {8, 12}, {9, 12}, {10, 12}, {10, 11}, {11, 11}, {12, 11}, {13, 11}, {14, 11}, {15, 11},
     {16, 11}, {17, 11}},
    {{2, 19}, {3, 19}, {4, 19}, {5, 19}, {6, 19}, {7, 19}, {8, 19}, {9, 19}, {10, 19}, {11, 19}, {12, 19}, {12, 18},
     {13, 18}, {14, 18}, {15, 18}, {16, 18}, {17, 18}, {18, 18}, {19, 18}, {20, 18}, {21, 18}}};

class MainWindowStrictInkTest : public MainWindowTest {
 protected:
  void SetUp() override {
    const auto large = stroketest::BuildPair({{0x3B30, stroketest::LargeStrokesBytes(kThree)}});
    const auto feedback = stroketest::BuildPair({{0x3B30, stroketest::FeedbackBytes({{4, 4, 4}, {4, 4, 4}, {4, 4, 4}})}});
    device_.Dir().Write("Windows/lgstrokes.ind", large.index);
    device_.Dir().Write("Windows/lgstrokes.dat", large.data);
    device_.Dir().Write("Windows/feedback.ind", feedback.index);
    device_.Dir().Write("Windows/feedback.dat", feedback.data);
    const GlyphCode written[] = {GlyphCode{0x3B, 0x30}};
    card_ = CLessonEntry::New(written, {}, "");
    card_->WrittenFlags()[0] = 3;
  }

  // The stylus through the message loop: down, a move every few pixels
  // along the stroke's grid cells scaled into the largest square of the
  // canvas, centred on it, and up (`lift` false leaves the stylus down).
  static void PostStroke(HWND surface, const std::vector<StrokePoint>& cells, bool lift = true) {
    RECT client{};
    GetClientRect(surface, &client);
    const double side = std::min(client.right, client.bottom);
    const double left = (client.right - side) / 2, top = (client.bottom - side) / 2;
    auto at = [&](double c) { return (c + 0.5) * side / 24; };
    std::vector<POINT> points;
    for (const StrokePoint& c : cells) points.push_back({LONG(left + at(c.x)), LONG(top + at(c.y))});
    PostMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(points[0].x, points[0].y));
    for (size_t i = 1; i < points.size(); ++i)
      PostMessageW(surface, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(points[i].x, points[i].y));
    if (lift) PostMessageW(surface, WM_LBUTTONUP, 0, MAKELPARAM(points.back().x, points.back().y));
    PumpMessages();
  }

  // Black pixels in the band of the canvas's text line, inside its margins.
  static int TextLinePixels(const wintest::WindowPixels& pixels) {
    int n = 0;
    for (int y = 14; y < 34 && y < pixels.height; ++y) {
      for (int x = 20; x < pixels.width - 20; ++x) n += pixels.At(x, y) == RGB(0, 0, 0);
    }
    return n;
  }

  CLessonEntry::Owned card_;
};

TEST_F(MainWindowStrictInkTest, StrictStrokesTurnASwappedOrderRedAndSayWhyInBothOrientations) {
  // The first stroke is the learner's own in place: strokes 1 and 2, alike
  // in shape, swapped show at the second.
  const wchar_t* const reason = L"strokes 1 and 2 swapped";
  for (const pocketpc::ScreenSize size : {pocketpc::ScreenSize{240, 320}, pocketpc::ScreenSize{320, 240}}) {
    pocketpc::SetScreenSize(size);
    RunningFrame running;
    CBrushmark* main = running.Main();
    ShowWindow(main->GetPictureWindow()->GetHwnd(), SW_HIDE);
    main->SetCurrentCard(card_.get());
    CDrawAreaWithText* surface = main->GetCanvas()->GetDrawArea();
    HWND hwnd = surface->GetHwnd();
    const std::string orientation = size.width > size.height ? "landscape" : "portrait";
    surface->SetText(nullptr);  // as when a lesson opens
    PumpMessages();

    // Option off: the swapped order passes, as the direction judge sees it.
    main->GetSettings().strict = 0;
    for (int stroke : {1, 0, 2}) PostStroke(hwnd, kThree[stroke]);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(surface->GetStrokeColor(k), RGB(0, 0, 0)) << orientation << k;
    surface->Clear();

    main->GetSettings().strict = 1;
    for (int stroke : {0, 1, 2}) PostStroke(hwnd, kThree[stroke]);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(surface->GetStrokeColor(k), RGB(0, 0, 0)) << orientation << k;
    EXPECT_FALSE(surface->GetText()) << orientation;
    surface->Clear();

    // The second stroke first passes as the learner's first; the first
    // second is red, and the text line says why.
    PostStroke(hwnd, kThree[1]);
    PostStroke(hwnd, kThree[0]);
    ASSERT_EQ(surface->GetStrokeCount(), 2u);
    EXPECT_EQ(surface->GetStrokeColor(0), RGB(0, 0, 0)) << orientation;
    EXPECT_EQ(surface->GetStrokeColor(1), RGB(255, 0, 0)) << orientation;
    EXPECT_EQ(surface->GetText().value_or(L""), reason) << orientation;
    UpdateWindow(hwnd);
    const wintest::WindowPixels shown = wintest::CaptureWindow(hwnd);
    EXPECT_GT(TextLinePixels(shown), 30) << orientation << ": the reason drawn";
    EXPECT_GT(CountColor(shown, RGB(255, 0, 0)), 50) << orientation;
    wintest::SaveWindowImage(main->GetCanvas()->GetHwnd(),
                             L"strict-strokes-" + std::wstring(orientation.begin(), orientation.end()));

    // The reason stays until the next stroke begins; the swapped pair, each
    // in the other's place, still places the third stroke.
    PostStroke(hwnd, kThree[2], false);
    EXPECT_FALSE(surface->GetText()) << orientation;
    UpdateWindow(hwnd);
    EXPECT_EQ(TextLinePixels(wintest::CaptureWindow(hwnd)), 0) << orientation << ": the reason gone";
    PostMessageW(hwnd, WM_LBUTTONUP, 0, 0);
    PumpMessages();
    EXPECT_EQ(surface->GetStrokeColor(2), RGB(0, 0, 0)) << orientation << ": the third stroke in its place";
    EXPECT_FALSE(surface->GetText()) << orientation;
    surface->Clear();

    // Stroke 1 twice.
    PostStroke(hwnd, kThree[0]);
    PostStroke(hwnd, kThree[0]);
    EXPECT_EQ(surface->GetStrokeColor(1), RGB(255, 0, 0)) << orientation;
    EXPECT_EQ(surface->GetText().value_or(L""), L"stroke 1 again") << orientation;
    main->SetCurrentCard(nullptr);
    EXPECT_FALSE(surface->GetText()) << orientation << ": another card";
  }
}

// The stylus as the device's input: down at the stroke's first point, a
// move every few pixels along its grid cells scaled by `cell` pixels from
// (left, top) of the canvas, and up, each through SendInput and the message
// loop.
void StylusStroke(HWND surface, const std::vector<StrokePoint>& cells, double cell, double left, double top) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  auto input = [&](double x, double y, DWORD flags) {
    POINT p{LONG(std::lround(left + (x + 0.5) * cell)), LONG(std::lround(top + (y + 0.5) * cell))};
    ClientToScreen(surface, &p);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = LONG((p.x * 65535 + (width - 1) / 2) / (width - 1));
    in.mi.dy = LONG((p.y * 65535 + (height - 1) / 2) / (height - 1));
    in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    return in;
  };
  std::vector<INPUT> inputs{input(cells[0].x, cells[0].y, 0), input(cells[0].x, cells[0].y, MOUSEEVENTF_LEFTDOWN)};
  for (size_t i = 1; i < cells.size(); ++i) {
    // Cells a pixel or two apart at small sizes: a sample every half cell.
    const StrokePoint a = cells[i - 1], b = cells[i];
    for (double t = 0.5; t <= 1.0; t += 0.5) inputs.push_back(input(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0));
  }
  inputs.push_back(input(cells.back().x, cells.back().y, MOUSEEVENTF_LEFTUP));
  ASSERT_EQ(SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
  PumpMessages();
}

// A character written small (0.6 of the canvas's height) in a corner of the
// canvas, outside the writing box the judge once placed a first stroke by:
// every stroke black with Strict Strokes on; in the same place, stroke 3
// where stroke 2 belongs turns red.
TEST_F(MainWindowStrictInkTest, ACharacterWrittenSmallInACornerIsTheLearnersOwn) {
  RunningFrame running;
  CBrushmark* main = running.Main();
  ShowWindow(main->GetPictureWindow()->GetHwnd(), SW_HIDE);
  main->SetCurrentCard(card_.get());
  main->GetSettings().strict = 1;
  CDrawAreaWithText* surface = main->GetCanvas()->GetDrawArea();
  HWND hwnd = surface->GetHwnd();
  surface->SetText(nullptr);  // as when a lesson opens
  SetForegroundWindow(running.Frame());
  PumpMessages();
  RECT client{};
  GetClientRect(hwnd, &client);
  const double cell = 0.6 * client.bottom / 24;
  ASSERT_GT(client.right, client.bottom) << "a canvas wider than its writing box";

  const struct {
    const char* corner;
    double left, top;
  } corners[] = {{"top left", 2, 2}, {"bottom right", client.right - 2 - 24 * cell, client.bottom - 2 - 24 * cell}};
  for (const auto& c : corners) {
    for (int stroke : {0, 1, 2}) StylusStroke(hwnd, kThree[stroke], cell, c.left, c.top);
    ASSERT_EQ(surface->GetStrokeCount(), 3u) << c.corner << ": the stylus reached the canvas";
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(surface->GetStrokeColor(k), RGB(0, 0, 0)) << c.corner << " " << k;
    EXPECT_FALSE(surface->GetText()) << c.corner;
    UpdateWindow(hwnd);
    EXPECT_EQ(CountColor(wintest::CaptureWindow(hwnd), RGB(255, 0, 0)), 0) << c.corner;
    surface->Clear();

    StylusStroke(hwnd, kThree[0], cell, c.left, c.top);
    StylusStroke(hwnd, kThree[2], cell, c.left, c.top);
    EXPECT_EQ(surface->GetStrokeColor(0), RGB(0, 0, 0)) << c.corner;
    EXPECT_EQ(surface->GetStrokeColor(1), RGB(255, 0, 0)) << c.corner;
    EXPECT_EQ(surface->GetText().value_or(L""), L"stroke 3 comes before stroke 2") << c.corner;
    UpdateWindow(hwnd);
    EXPECT_GT(CountColor(wintest::CaptureWindow(hwnd), RGB(255, 0, 0)), 20) << c.corner;
    if (c.left < 10) wintest::SaveWindowImage(main->GetCanvas()->GetHwnd(), L"strict-strokes-small-corner");
    surface->Clear();
  }
  main->SetCurrentCard(nullptr);
}

TEST_F(MainWindowInkTest, EachLessonIsJudgedAndAnimatedFromItsCharacterSetsFiles) {
  // The bytes B0 A1 in three lessons: 亜 (JIS 0x3021) in EUC-JP, a Big5
  // character keyed 0xB0A1 and a KS X 1001 hanja. The Big5 set has its own
  // feedback (one stroke to the left); no KS X 1001 set is installed.
  const std::string line = "\xB0\xA1 [\xA4\xA2] /Asia/\n";
  for (const char* name : {"asia.kf", "asia.b5", "asia.euk"}) device_.Dir().Write(std::string("My Documents/") + name, line);
  const stroketest::PairBytes big5 = stroketest::BuildPair({{0xB0A1, stroketest::FeedbackBytes({{12, 12, 12}})}});
  device_.Dir().Write("Windows/b5feedback.ind", big5.index);
  device_.Dir().Write("Windows/b5feedback.dat", big5.data);
  // A font of each kind, so that every lesson opens.
  for (const char* font : {"Windows/kanji24.hbf", "Windows/dxib5p.hbf", "Windows/uwksc-16.hbf"})
    hbftest::WriteFont(device_.Dir(), font, 24, 24);
  RunningFrame running;
  CBrushmark* main = running.Main();
  ShowWindow(main->GetPictureWindow()->GetHwnd(), SW_HIDE);
  CDrawArea* surface = main->GetCanvas()->GetDrawArea();
  const struct {
    const wchar_t* path;
    bool judged;
    COLORREF leftStroke;  // a stroke drawn to the left
    const wchar_t* largeIndex;
  } lessons[] = {{L"\\My Documents\\asia.kf", true, RGB(255, 0, 0), L"lgstrokes.ind"},
                 {L"\\My Documents\\asia.b5", true, RGB(0, 0, 0), L"b5lgstrokes.ind"},
                 {L"\\My Documents\\asia.euk", false, RGB(0, 0, 0), L"kslgstrokes.ind"},
                 {L"\\My Documents\\asia.kf", true, RGB(255, 0, 0), L"lgstrokes.ind"}};
  for (const auto& l : lessons) {
    const std::string lesson = fileio::WideToUtf8(l.path);
    main->OpenLesson(l.path);
    CLessonEntry* card = main->GetCurrentCard();
    ASSERT_NE(card, nullptr) << lesson;
    ASSERT_EQ(card->WrittenFlags().size(), 1u);
    EXPECT_EQ((card->WrittenFlags()[0] & 2) != 0, l.judged) << lesson << ": feedback data marked";
    surface->Clear();
    DrawLine(surface->GetHwnd(), 100, 20, 40, false);
    EXPECT_EQ(surface->GetDrawPen() == main->GetOrangePen(), l.judged) << lesson;
    SendMessageW(surface->GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(20, 40));
    EXPECT_EQ(surface->GetStrokeColor(0), l.leftStroke) << lesson;
    for (ComboJpnDisplay* row : {main->GetKanjiRow(), main->GetReadingRow()})
      EXPECT_EQ(row->GetDisplay()->GetStrokeFileNames().largeIndex, l.largeIndex) << lesson;
  }
}

std::vector<unsigned char> ClipboardBytes(UINT format) {
  std::vector<unsigned char> bytes;
  if (!OpenClipboard(nullptr)) return bytes;
  if (HANDLE data = GetClipboardData(format)) {
    const auto* p = static_cast<const unsigned char*>(GlobalLock(data));
    if (p) bytes.assign(p, p + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

void PutMarker() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 7);
  memcpy(GlobalLock(block), "marker", 7);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

TEST_F(MainWindowTest, CopiesPutTheCardOnTheClipboard) {
  RunningFrame running;
  CBrushmark* main = running.Main();
  PutMarker();
  for (UINT command : {IDM_COPY_WRITTEN, IDM_COPY_READING, IDM_COPY_MEANING})
    SendMessageW(running.Frame(), WM_COMMAND, command, 0);
  const std::vector<unsigned char> untouched = ClipboardBytes(CF_TEXT);
  ASSERT_GE(untouched.size(), 7u);
  EXPECT_STREQ(reinterpret_cast<const char*>(untouched.data()), "marker") << "no card: nothing copied";

  const GlyphCode asia[] = {GlyphCode{0x30, 0x21}, GlyphCode{0x24, 0x22}};  // 亜あ
  const GlyphCode kana[] = {GlyphCode{0x24, 0x22}, GlyphCode{0, 'x'}};      // あx
  CLessonEntry::Owned card = CLessonEntry::New(asia, kana, "Asia; sub-");
  main->SetCurrentCard(card.get());
  main->GetMeaningRow()->SetText(L"Asia; sub-");  // as the session fills it

  SendMessageW(running.Frame(), WM_COMMAND, IDM_COPY_WRITTEN, 0);
  std::vector<unsigned char> written = ClipboardBytes(CF_TEXT);
  ASSERT_GE(written.size(), 6u) << "(characters + 1) x 2 bytes";
  EXPECT_EQ(std::vector<unsigned char>(written.begin(), written.begin() + 6),
            (std::vector<unsigned char>{0x88, 0x9F, 0x82, 0xA0, 0, 0}));

  SendMessageW(running.Frame(), WM_COMMAND, IDM_COPY_READING, 0);
  std::vector<unsigned char> reading = ClipboardBytes(CF_TEXT);
  ASSERT_GE(reading.size(), 6u);
  EXPECT_EQ(std::vector<unsigned char>(reading.begin(), reading.begin() + 6),
            (std::vector<unsigned char>{0x82, 0xA0, 'x', 0, 0, 0}))
      << "a single-byte character is its own byte";

  SendMessageW(running.Frame(), WM_COMMAND, IDM_COPY_MEANING, 0);
  std::vector<unsigned char> meaning = ClipboardBytes(CF_UNICODETEXT);
  ASSERT_GE(meaning.size(), 22u);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(meaning.data())), L"Asia; sub-");
  main->SetCurrentCard(nullptr);
}

// The About dialog, seen and closed from inside its modal loop.
std::vector<std::wstring> g_aboutKeys;

RECT g_aboutTurned{};
LONG g_aboutStyle = 0;
RECT g_aboutWindow{}, g_aboutClient{};
std::wstring g_hostTitleDuringAbout;
std::wstring g_aboutCredits;
wintest::WindowPixels g_aboutTopRows;  // as an X display shows them
wintest::WindowPixels g_aboutPainted;  // as the dialog painted itself

// How many pixels of the screen's top rows differ from the painted window's.
int TopRowsDiffer(const wintest::WindowPixels& rows, const wintest::WindowPixels& painted) {
  if (painted.width != rows.width || painted.height < rows.height) return rows.width * rows.height;
  int differ = 0;
  for (int y = 0; y < rows.height; ++y)
    for (int x = 0; x < rows.width; ++x) differ += rows.At(x, y) != painted.At(x, y);
  return differ;
}

void VisitAbout(HWND about) {
  g_about = about;
  // Frameless like every full-screen dialog of the handheld, and named in
  // the navigation bar while it is in front.
  g_aboutStyle = GetWindowLongW(g_about, GWL_STYLE);
  GetWindowRect(g_about, &g_aboutWindow);
  GetClientRect(g_about, &g_aboutClient);
  PumpMessages();
  wchar_t title[64] = L"";
  GetWindowTextW(pocketpc::GetScreenHost(), title, 64);
  g_hostTitleDuringAbout = title;
  wchar_t credits[512] = L"";
  GetDlgItemTextW(g_about, IDC_ABOUT_CREDITS, credits, 512);
  g_aboutCredits = credits;
  if (wintest::OnXDisplay()) {
    RedrawWindow(g_about, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    g_aboutPainted = wintest::CaptureWindow(g_about, true);
    g_aboutTopRows = wintest::CaptureScreenWhen(
        RECT{g_aboutWindow.left, g_aboutWindow.top, g_aboutWindow.right, g_aboutWindow.top + 6},
        [](const wintest::WindowPixels& rows) { return TopRowsDiffer(rows, g_aboutPainted) == 0; });
  }
  // Turned and back: the dialog follows the work area each time.
  pocketpc::SetScreenSize(pocketpc::ScreenSize{320, 240});
  GetWindowRect(g_about, &g_aboutTurned);
  pocketpc::SetScreenSize(pocketpc::ScreenSize{240, 320});
  for (HWND bar : pocketpc::MenuBars())
    if (GetWindow(bar, GW_OWNER) == g_about) g_aboutKeys = pocketpc::MenuBarCaptions(bar);
  RedrawWindow(g_about, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  wintest::SaveWindowImage(g_about, L"about-dialog");
  PostMessageW(g_about, WM_COMMAND, IDM_OK, 0);
}

TEST_F(MainWindowTest, AboutShowsTheEmblemNameAndVersion) {
  RunningFrame running;
  g_about = nullptr;
  g_aboutKeys.clear();
  {
    sessiontest::DialogTestDriver driver(VisitAbout);
    SendMessageW(running.Frame(), WM_COMMAND, IDM_ABOUT, 0);
  }
  ASSERT_NE(g_about, nullptr);
  EXPECT_EQ(g_aboutKeys, (std::vector<std::wstring>{L"OK", L""}));
  EXPECT_EQ(g_aboutTurned.right - g_aboutTurned.left, 320) << "fitted to the turned screen";
  EXPECT_FALSE(IsWindow(g_about)) << "OK ended it";
  EXPECT_EQ(g_aboutStyle & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_EQ(g_aboutWindow.right - g_aboutWindow.left, g_aboutClient.right) << "no frame: the client is the screen";
  EXPECT_EQ(g_aboutWindow.bottom - g_aboutWindow.top, g_aboutClient.bottom);
  EXPECT_EQ(g_hostTitleDuringAbout, L"About Brushmark");
  // The stroke-order data's sources and licences are credited.
  for (const wchar_t* source : {L"KanjiVG", L"CC BY-SA", L"hanzi-writer-data", L"Arphic", L"CNS 11643",
                                L"Open Government Data License"})
    EXPECT_NE(g_aboutCredits.find(source), std::wstring::npos) << fileio::WideToUtf8(source);
  PumpMessages();
  EXPECT_EQ(running.Caption(), L"Brushmark");
  wchar_t title[64] = L"";
  GetWindowTextW(pocketpc::GetScreenHost(), title, 64);
  EXPECT_STREQ(title, L"Brushmark") << "the program's caption again once About closed";
}

// On an X display a full-screen dialog paints its own top rows: no caption
// strip is left to show the card through.
TEST_F(MainWindowTest, OnScreenFullScreenDialogPaintsItsTopRows) {
  if (!wintest::OnXDisplay()) GTEST_SKIP() << "needs an X display (scripts/test-x11)";
  RunningFrame running;
  g_about = nullptr;
  g_aboutTopRows = {};
  {
    sessiontest::DialogTestDriver driver(VisitAbout);
    SendMessageW(running.Frame(), WM_COMMAND, IDM_ABOUT, 0);
  }
  ASSERT_FALSE(g_aboutTopRows.Empty());
  ASSERT_FALSE(g_aboutPainted.Empty());
  EXPECT_NE(g_aboutPainted.At(g_aboutPainted.width / 2, 2), RGB(0, 0, 0)) << "the dialog painted its top rows";
  EXPECT_EQ(TopRowsDiffer(g_aboutTopRows, g_aboutPainted), 0)
      << "pixels of the top rows that the screen shows otherwise than the dialog painted them";
}

// The message box that tells of a missing help file, read from inside.
std::wstring g_boxText, g_boxCaption;
HWND g_boxOwner = reinterpret_cast<HWND>(1);

void VisitMessageBox(HWND box) {
  wchar_t text[256] = L"";
  GetDlgItemTextW(box, IDC_MESSAGE_TEXT, text, 256);
  g_boxText = text;
  GetWindowTextW(box, text, 256);
  g_boxCaption = text;
  g_boxOwner = GetWindow(box, GW_OWNER);
  PostMessageW(box, WM_COMMAND, IDM_OK, 0);
}

std::string ReadWholeFile(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

TEST_F(MainWindowTest, HelpOpensOurHelpFileOrSaysItIsMissing) {
  RunningFrame running;
  g_boxText.clear();
  {
    sessiontest::DialogTestDriver driver(VisitMessageBox);
    SendMessageW(running.Frame(), WM_COMMAND, IDM_HELP, 0);
  }
  EXPECT_EQ(g_boxText, L"Help file is missing.");
  EXPECT_EQ(g_boxCaption, L"Brushmark");
  EXPECT_EQ(g_boxOwner, nullptr) << "the box has no owner";

  // The help file that the build installs into the data folder.
  const std::string help = ReadWholeFile(BM_HELP_SOURCE);
  if (help.empty()) GTEST_SKIP() << "the help file's source is not reachable from here";
  device_.Dir().Write("Windows/brushmark.htc", help);
  SendMessageW(running.Frame(), WM_COMMAND, IDM_HELP, 0);
  HWND viewer = pocketpc::FindDeviceWindow(L"PocketPCHelpViewer");
  ASSERT_NE(viewer, nullptr);
  HWND page = GetDlgItem(viewer, pocketpc::kHelpViewerPage);
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(page)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(page, text.data(), static_cast<int>(text.size()))));
  for (const wchar_t* heading : {L"How to study", L"Study modes", L"Options", L"How the canvas judges your strokes",
                                 L"Stroke-order animation", L"Lessons and where they live",
                                 L"Making lessons with Deckwright", L"Installing lesson sets"})
    EXPECT_NE(text.find(heading), std::wstring::npos) << std::wstring(heading).size();
  wchar_t caption[64] = L"";
  GetWindowTextW(viewer, caption, 64);
  EXPECT_STREQ(caption, L"Brushmark Help");
  EXPECT_EQ(text.find(caption), std::wstring::npos) << "the title once, in the caption";
  // Every link of the help leads to a place in it.
  const helpfile::HelpDocument& document = pocketpc::HelpPage::From(page)->Document();
  for (const helpfile::HelpBlock& block : document.Blocks())
    for (const helpfile::HelpSpan& span : block.spans)
      if (!span.link.empty()) {
        EXPECT_GE(document.FindAnchor(span.link), 0) << span.link;
      }
  RedrawWindow(viewer, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_FALSE(wintest::SaveWindowImage(viewer, L"help-viewer").empty());
  DestroyWindow(viewer);
}

int GdiObjectCount() { return wintest::CountGdiObjects(GetCurrentProcess()); }

TEST_F(MainWindowTest, ClosingTheProgramLeavesNoGdiObjectBehind) {
  pocketpc::SetDeviceVersion(pocketpc::DeviceVersion{true, 4, 21});  // every brush the window makes
  sessiontest::DialogTestDriver driver([](HWND about) { PostMessageW(about, WM_COMMAND, IDM_OK, 0); });
  {
    // The first windows of a kind fill the platform's caches and classes:
    // Wine keeps the device contexts and regions of the first two About
    // boxes of a run, whichever test opened them.
    RunningFrame warmUp;
    PumpMessages();
    UpdateWindow(pocketpc::GetScreenHost());
    for (int i = 0; i < 2; ++i) SendMessageW(warmUp.Frame(), WM_COMMAND, IDM_ABOUT, 0);
  }
  PumpMessages();
  const int before = GdiObjectCount();
  ASSERT_GT(before, 0) << "the count is readable";
  {
    RunningFrame running;
    PumpMessages();
    UpdateWindow(pocketpc::GetScreenHost());
    EXPECT_GE(GdiObjectCount(), before + 9) << "brushes, pen, bitmap and the windows' own";
    // About loads its emblem each time it opens and frees it each time.
    const int beforeAbout = GdiObjectCount();
    for (int i = 0; i < 3; ++i) SendMessageW(running.Frame(), WM_COMMAND, IDM_ABOUT, 0);
    EXPECT_EQ(driver.DialogsSeen(), 5);
    PumpMessages();
    EXPECT_EQ(GdiObjectCount(), beforeAbout) << "About left its emblem behind";
  }
  PumpMessages();
  EXPECT_EQ(GdiObjectCount(), before);
}

}  // namespace
