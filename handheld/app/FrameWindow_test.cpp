// The frame and the first main window on the emulated screen: creation,
// bars, commands, application messages, the screen turning, closing.
#include "handheld/app/FrameWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "handheld/app/DialogTestDriver.h"
#include "handheld/app/TestFrame.h"
#include "handheld/res/resource.h"
#include "platform/fileio/WideText.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/HelpViewer.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using namespace brushmark;
using namespace brushmark::testing;

// RECT is a plain struct with no equality operator, so the tests compare all four edges here.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The client rectangle is in the window's own coordinates, so left and top are 0; a failed call
// leaves the zeroed rectangle.
RECT ClientOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

// GetWindowRect gives screen coordinates; mapping the RECT as two POINTs converts both corners
// into the client coordinates of `parent`, which makes the result comparable with the
// device-screen rectangles.
RECT WindowRectIn(HWND hwnd, HWND parent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The preset 0xFFFFFFFF comes back unchanged when the value cannot be read, so the closing test
// reads it as "not written yet".
DWORD StoredNumber(const wchar_t* name) {
  DWORD number = 0xFFFFFFFF, size = sizeof number;
  RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &number, &size);
  return number;
}

// TearDown puts the emulated screen back to 240x320 portrait, because the turning test switches it
// to 320x240 and later tests expect portrait.
class FrameTest : public ::testing::Test {
 protected:
  void TearDown() override { pocketpc::SetScreenSize(pocketpc::ScreenSize{240, 320}); }
  TestDevice device_;
};

TEST_F(FrameTest, FrameFillsTheScreenAndTheMainWindowFillsTheFrame) {
  RunningFrame running;
  ASSERT_NE(running.Frame(), nullptr);
  ASSERT_NE(running.Main(), nullptr);
  EXPECT_EQ(FrameWindow(), running.Frame());
  EXPECT_TRUE(pocketpc::IsDeviceWindow(running.Frame()));
  EXPECT_EQ(pocketpc::FindDeviceWindow(L"Brushmark"), running.Frame());
  // Both sides are in the screen host's coordinates, so the frame must cover exactly the
  // full-screen device area.
  EXPECT_TRUE(SameRect(WindowRectIn(running.Frame(), pocketpc::GetScreenHost()), pocketpc::FullScreenDeviceRect()))
      << "full screen above the soft-key bar";
  HWND main = running.Main()->GetHwnd();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(GetParent(main), running.Frame());
  // The main window's rectangle inside the frame equals the frame's client rectangle, so it fills
  // the frame with no margin.
  EXPECT_TRUE(SameRect(WindowRectIn(main, running.Frame()), ClientOf(running.Frame())));
  wchar_t name[32] = L"";
  GetClassNameW(main, name, 32);
  EXPECT_STREQ(name, L"BrushmarkWnd");
  EXPECT_TRUE(GetWindowLongW(main, GWL_STYLE) & WS_TABSTOP);
  EXPECT_FALSE(running.Main()->HasBorder());
  EXPECT_EQ(GetFocus(), main);
  EXPECT_EQ(running.Caption(), L"Brushmark");
}

TEST_F(FrameTest, StartBarOffersOpenAndMenuWithRestartGreyed) {
  RunningFrame running;
  CBrushmark* main = running.Main();
  // Every bar index from 0 to kBarCount - 1 must already exist at start, including the hidden
  // ones.
  for (int bar = 0; bar < CBrushmark::kBarCount; ++bar)
    ASSERT_NE(main->GetMenuBar(static_cast<CBrushmark::Bar>(bar)), nullptr) << bar;
  HWND start = main->GetMenuBar(CBrushmark::kBar140);
  EXPECT_TRUE(IsWindowVisible(start));
  EXPECT_EQ(main->GetShownBar(), start);
  for (auto hidden : {CBrushmark::kEmptyBar, CBrushmark::kBar141, CBrushmark::kBar142, CBrushmark::kBar143})
    EXPECT_FALSE(IsWindowVisible(main->GetMenuBar(hidden))) << hidden;
  EXPECT_EQ(pocketpc::MenuBarCaptions(start), (std::vector<std::wstring>{L"Open", L"Menu"}));
  EXPECT_EQ(pocketpc::MenuBarCaptions(main->GetMenuBar(CBrushmark::kBar141)),
            (std::vector<std::wstring>{L"Right", L"Wrong"}));
  EXPECT_EQ(pocketpc::MenuBarCaptions(main->GetMenuBar(CBrushmark::kBar142)),
            (std::vector<std::wstring>{L"Show", L"Menu"}));
  EXPECT_EQ(pocketpc::MenuBarCaptions(main->GetMenuBar(CBrushmark::kBar143)),
            (std::vector<std::wstring>{L"Restart", L"Menu"}));
  HMENU menu = main->GetStartMenu();
  // The shown bar must answer kBarGetMenu with the same menu that GetStartMenu returns, so greying
  // an item affects what the learner sees.
  ASSERT_EQ(reinterpret_cast<HMENU>(SendMessageW(start, pocketpc::kBarGetMenu, 0, 0)), menu);
  // With no lesson loaded, Restart starts greyed; the next test shows it enabled once a lesson is
  // open.
  EXPECT_TRUE(GetMenuState(menu, IDM_RESTART, MF_BYCOMMAND) & MF_GRAYED);

  main->SwitchMenuBar(main->GetMenuBar(CBrushmark::kBar142));
  EXPECT_TRUE(IsWindowVisible(main->GetMenuBar(CBrushmark::kBar142)));
  EXPECT_FALSE(IsWindowVisible(start));
  // Switching to the bar that is already shown must not hide it.
  main->SwitchMenuBar(main->GetMenuBar(CBrushmark::kBar142));
  EXPECT_TRUE(IsWindowVisible(main->GetMenuBar(CBrushmark::kBar142))) << "the same bar again stays up";
}

TEST_F(FrameTest, CommandLineLessonAndApplicationMessagesOpenLessons) {
  // The path is the frame's creation parameter. The caption becomes "BMK - " plus the file name
  // without its extension, so "a.kf" gives "BMK - a".
  RunningFrame running(L"\\My Documents\\a.kf");
  EXPECT_EQ(running.Caption(), L"BMK - a");
  EXPECT_FALSE(GetMenuState(running.Main()->GetStartMenu(), IDM_RESTART, MF_BYCOMMAND) & MF_GRAYED);

  const std::wstring path = L"\\My Documents\\b.kf";
  // The lParam is a pointer into this process. SendMessageW does not return until the frame has
  // handled it, so the string outlives its use.
  EXPECT_EQ(SendMessageW(running.Frame(), kFrameMessage, kFrameOpenPath, reinterpret_cast<LPARAM>(path.c_str())),
            0);
  EXPECT_EQ(running.Caption(), L"BMK - b");
  const std::wstring missing = L"\\My Documents\\missing.kf";
  {
    // The learner is told which lesson could not be read, and answers OK.
    sessiontest::DialogTestDriver driver([](HWND box) { SendMessageW(box, WM_COMMAND, IDM_OK, 0); });
    SendMessageW(running.Frame(), kFrameMessage, kFrameOpenPath, reinterpret_cast<LPARAM>(missing.c_str()));
    EXPECT_EQ(driver.DialogsSeen(), 1);
  }
  EXPECT_EQ(running.Caption(), L"BMK - b") << "a lesson that cannot be read changes nothing";
  // An unknown wParam (1234) and kFrameShowTips are both answered 0.
  EXPECT_EQ(SendMessageW(running.Frame(), kFrameMessage, 1234, 0), 0);
  EXPECT_EQ(SendMessageW(running.Frame(), kFrameMessage, kFrameShowTips, 0), 0);
  // This drains anything the tips request posted before the frame is destroyed.
  PumpMessages();
}

TEST_F(FrameTest, HandedOverPathIsReadOnCommand40012) {
  RunningFrame running;
  const std::wstring path = L"\\My Documents\\a.kf";
  // The size is in bytes and includes the terminating null. For example, "\My Documents\a.kf" has
  // 18 characters, so it takes (18 + 1) * 2 = 38 bytes.
  WriteRegistryValue(HKEY_CURRENT_USER, kSettingsKey, L"ToOpen", REG_SZ, path.c_str(),
                     static_cast<DWORD>((path.size() + 1) * 2));
  // A return of 1 only means the command was forwarded; the caption changes after the posted work
  // is pumped.
  EXPECT_EQ(SendMessageW(running.Frame(), WM_COMMAND, IDM_OPEN_HANDED_OVER, 0), 1) << "forwarded";
  PumpMessages();
  EXPECT_EQ(running.Caption(), L"BMK - a");
  // A nonzero high word makes this a notification, which gets the default window procedure's
  // answer.
  EXPECT_EQ(SendMessageW(running.Frame(), WM_COMMAND, MAKEWPARAM(IDM_OPEN_HANDED_OVER, 1), 0),
            DefWindowProcW(running.Frame(), WM_COMMAND, MAKEWPARAM(IDM_OPEN_HANDED_OVER, 1), 0))
      << "notifications with a high word are not commands";
}

// The second copy's send returns before the lesson opens, so a message about
// it never keeps the second copy waiting; a path too long for the settings
// buffer is refused in words.
TEST_F(FrameTest, HandedOverLessonOpensAfterTheSendReturns) {
  RunningFrame running;
  const struct {
    std::wstring path;
    const wchar_t* said;
  } cases[] = {{L"\\My Documents\\missing.kf", L"missing.kf"},
               {L"\\My Documents\\" + std::wstring(300, L'x') + L".kf", L"259"}};
  for (const auto& c : cases) {
    WriteRegistryValue(HKEY_CURRENT_USER, kSettingsKey, L"ToOpen", REG_SZ, c.path.c_str(),
                       static_cast<DWORD>((c.path.size() + 1) * 2));
    std::wstring text;
    sessiontest::DialogTestDriver driver([&text](HWND box) {
      wchar_t buffer[1024] = L"";
      GetDlgItemTextW(box, IDC_MESSAGE_TEXT, buffer, 1024);
      text = buffer;
      SendMessageW(box, WM_COMMAND, IDM_OK, 0);
    });
    SendMessageW(running.Frame(), WM_COMMAND, IDM_OPEN_HANDED_OVER, 0);
    // No dialog yet proves the open was posted rather than done inside the send.
    EXPECT_EQ(driver.DialogsSeen(), 0) << "the send returned before any message";
    PumpMessages();
    EXPECT_EQ(driver.DialogsSeen(), 1);
    EXPECT_NE(text.find(c.said), std::wstring::npos) << fileio::WideToUtf8(text);
  }
}

TEST_F(FrameTest, TurningTheScreenLaysTheWindowsOutAgain) {
  RunningFrame running(L"\\My Documents\\a.kf");
  PumpMessages();
  // The saved image is for inspection; a non-empty path means it was written.
  std::wstring portrait = wintest::SaveWindowImage(pocketpc::GetScreenHost(), L"brushmark-portrait");
  EXPECT_FALSE(portrait.empty());
  // Only a change with the work-area bit is answered 1; other settings get the default answer 0.
  EXPECT_EQ(SendMessageW(running.Frame(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0), 1);
  EXPECT_EQ(SendMessageW(running.Frame(), WM_SETTINGCHANGE, 0x40, 0), 0) << "no work-area bit: default answer";
  // After the size change, pumping messages lets the frame lay out the frame, the main window and
  // the bars again.
  pocketpc::SetScreenSize(pocketpc::ScreenSize{320, 240});
  PumpMessages();
  HWND host = pocketpc::GetScreenHost();
  EXPECT_TRUE(SameRect(WindowRectIn(running.Frame(), host), pocketpc::FullScreenDeviceRect()));
  EXPECT_EQ(pocketpc::FullScreenDeviceRect().right, 320);
  RECT client = ClientOf(running.Frame());
  EXPECT_TRUE(SameRect(ClientOf(running.Main()->GetHwnd()), client));
  EXPECT_TRUE(SameRect(running.Main()->GetRect(), client)) << "OnSize saw the new size";
  RECT bar = WindowRectIn(running.Main()->GetMenuBar(CBrushmark::kBar140), host);
  // In landscape, the start bar must reach the bottom-right corner of the 320x240 screen.
  EXPECT_EQ(bar.right, 320);
  EXPECT_EQ(bar.bottom, 240);
  UpdateWindow(host);
  std::wstring landscape = wintest::SaveWindowImage(host, L"brushmark-landscape");
  EXPECT_FALSE(landscape.empty());

  wintest::WindowPixels pixels = wintest::CaptureWindow(host);
  ASSERT_EQ(pixels.width, 320);
  ASSERT_EQ(pixels.height, 240);
  // The sample is taken halfway up the soft-key bar, at the bottom of the screen, where the bar's
  // colour must appear.
  EXPECT_EQ(pixels.At(100, 240 - pocketpc::SoftKeyBarHeight() / 2), RGB(40, 44, 56)) << "the bar, drawn";
  // This point on the left edge, halfway down, lies inside the main window, not the bar.
  EXPECT_EQ(pixels.At(4, 120), RGB(255, 255, 255)) << "the welcome picture's ground covers the main window";
}

// The settings are written when RunningFrame's object goes away at the end of the inner scope, not
// when the window is destroyed.
TEST_F(FrameTest, Command40003ClosesThroughTheNormalPathAndSettingsAreSaved) {
  {
    RunningFrame running;
    running.Main()->GetSettings().kanji = 1;
    SendMessageW(running.Frame(), WM_COMMAND, IDM_EXIT, 0);
    EXPECT_FALSE(IsWindow(running.Frame()));
    MSG quit{};
    // Closing through the normal path posts WM_QUIT with exit code 0.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
    EXPECT_EQ(StoredNumber(L"kanji"), 0xFFFFFFFFu) << "saved when the object goes, after the loop";
  }
  EXPECT_EQ(StoredNumber(L"kanji"), 1u);
  EXPECT_EQ(StoredNumber(L"meaning"), 1u);
  // Once the running frame is gone, no main object remains registered.
  EXPECT_EQ(MainObject(), nullptr);
}

TEST_F(FrameTest, HelpOpensTheHelpFileOfTheDataFolders) {
  // The help file is placed in the device's Windows folder before the frame starts.
  device_.Dir().Write("Windows/brushmark.htc", "<html><body><h1>Brushmark help</h1></body></html>");
  RunningFrame running;
  EXPECT_EQ(SendMessageW(running.Frame(), WM_HELP, 0, 0), 0);
  HWND viewer = pocketpc::FindDeviceWindow(L"PocketPCHelpViewer");
  ASSERT_NE(viewer, nullptr);
  HWND text = GetDlgItem(viewer, pocketpc::kHelpViewerPage);
  wchar_t shown[64] = L"";
  GetWindowTextW(text, shown, 64);
  EXPECT_STREQ(shown, L"Brushmark help");
  // The viewer is destroyed here so it does not outlive this test's device.
  DestroyWindow(viewer);
}

}  // namespace
