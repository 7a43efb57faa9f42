// The emulated screen: sizes, the host window, device windows, the
// full-screen initialisation and the answer to a turned screen.
#include "platform/pocketpc/DeviceScreen.h"

#include <gtest/gtest.h>

#include "platform/fileio/DevicePath.h"

#include <string>

#include "platform/pocketpc/ShellWindows.h"
#include "platform/wintest/TestWindows.h"

namespace {

using namespace pocketpc;

// RECT has no equality operator, so the tests compare the four edges one by one.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Writes a rectangle as "left,top,right,bottom" for failure messages.
std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// GetWindowRect gives desktop coordinates, and MapWindowPoints from the desktop (null) maps the
// RECT as two POINTs into the parent's client area. With the host as parent this yields device
// coordinates; a window at the work area gives {0,26,240,320}.
RECT WindowRectIn(HWND hwnd, HWND parent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A window class whose settings-change answer is the shell's.
LRESULT CALLBACK FullScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Settings changes go to the shell's handler, as in a program window, so a window initialised as
  // full screen refits itself when the screen turns; the activation record is local and dropped
  // after each message.
  if (message == WM_SETTINGCHANGE) {
    ShellActivationRecord record;
    HandleSettingChange(hwnd, wParam, lParam, &record);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The class is registered once, by the initialiser of the function-local static; later calls only
// return the same name.
const wchar_t* TestClass() {
  static const wchar_t* name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FullScreenProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DeviceScreenTestWindow";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// Each test starts and ends at the portrait 240 x 320 screen with no device windows, because the
// expected rectangles below are written for that size.
class DeviceScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HWND hwnd : DeviceWindows()) DestroyWindow(hwnd);
    SetScreenSize(ScreenSize{240, 320});
  }
  // All four positions are CW_USEDEFAULT, so CreateDeviceWindow places the window over the whole
  // work area.
  HWND NewDeviceWindow(const wchar_t* caption) {
    return CreateDeviceWindow(0, TestClass(), caption, WS_VISIBLE | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
};

// The separators 'x', 'X' and '*' are accepted, and surrounding spaces are ignored. For each
// rejected text the size must stay {1, 1}, which shows that a failed parse writes nothing.
TEST(ScreenSize, ParsesTheThreeSupportedSizes) {
  const struct {
    const wchar_t* text;
    bool ok;
    int width, height;
  } cases[] = {{L"240x320", true, 240, 320}, {L"320X240", true, 320, 240}, {L" 480*640 ", true, 480, 640},
               {L"640x480", false, 1, 1},    {L"320x", false, 1, 1},       {L"", false, 1, 1}};
  for (const auto& c : cases) {
    ScreenSize size{1, 1};
    EXPECT_EQ(ParseScreenSize(c.text, &size), c.ok) << std::wstring(c.text).size();
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

// "keys" is rejected and must leave the major version at 7. windowsCE stays true for every case.
TEST(DeviceKindTest, ButtonDevicesReportAVersionBelowFive) {
  const struct {
    const wchar_t* text;
    bool ok;
    int major;
  } cases[] = {{L"buttons", true, 4}, {L" Buttons ", true, 4}, {L"softkeys", true, 5}, {L"keys", false, 7}};
  for (const auto& c : cases) {
    DeviceVersion version{true, 7, 0};
    EXPECT_EQ(ParseDeviceKind(c.text, &version), c.ok) << c.ok;
    EXPECT_EQ(version.major, c.major);
    EXPECT_TRUE(version.windowsCE);
  }
  // StartDeviceFromEnvironment resets the version, the device root and the screen, so all three
  // are saved here and restored at the end for the tests that follow.
  const DeviceVersion before = GetDeviceVersion();
  const std::wstring root = fileio::GetDeviceRoot();
  const ScreenSize screen = GetScreenSize();
  SetEnvironmentVariableW(L"BM_DEVICE", L"buttons");
  EXPECT_EQ(StartDeviceFromEnvironment(), L"");
  EXPECT_LT(GetDeviceVersion().major, 5);
  SetEnvironmentVariableW(L"BM_DEVICE", L"pager");
  // An unknown kind is reported in a message that names the variable and its value.
  EXPECT_NE(StartDeviceFromEnvironment().find(L"BM_DEVICE=pager"), std::wstring::npos);
  EXPECT_EQ(GetDeviceVersion().major, 5) << "an unknown kind falls back to a soft-key device";
  // A null value deletes the variable, so later start-ups do not see it.
  SetEnvironmentVariableW(L"BM_DEVICE", nullptr);
  SetDeviceVersion(before);
  fileio::SetDeviceRoot(root);
  SetScreenSize(screen);
}

// At scale 1 the navigation bar is 26 pixels high. The work area reaches the screen's bottom
// because it includes the soft-key strip, while the full-screen rectangle stops above that strip.
TEST_F(DeviceScreenTest, HostClientIsTheScreenAndWorkAreaLiesBelowTheNavigationBar) {
  HWND host = GetScreenHost();
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(IsScreenHost(host));
  RECT client{};
  GetClientRect(host, &client);
  EXPECT_TRUE(SameRect(client, RECT{0, 0, 240, 320})) << Show(client);
  POINT origin = DesktopOrigin();
  RECT work = GetWorkArea();
  EXPECT_TRUE(SameRect(work, RECT{origin.x, origin.y + 26, origin.x + 240, origin.y + 320})) << Show(work);
  EXPECT_TRUE(SameRect(FullScreenDeviceRect(), RECT{0, 26, 240, 320 - SoftKeyBarHeight()}));
  // With the input panel down, the visible desktop ends where a full-screen window ends.
  InputPanelInfo panel;
  ASSERT_TRUE(GetInputPanelInfo(&panel));
  EXPECT_FALSE(panel.up);
  EXPECT_EQ(panel.visibleDesktop.bottom, origin.y + 320 - SoftKeyBarHeight());
}

// On the 480 x 640 screen everything doubles: the 26-pixel bar becomes 52, and metrics are twice
// what the desktop reports.
TEST_F(DeviceScreenTest, VgaScreenDoublesBarsAndMetrics) {
  SetScreenSize(ScreenSize{480, 640});
  EXPECT_EQ(ScreenScale(), 2);
  EXPECT_EQ(NavigationBarHeight(), 52);
  EXPECT_EQ(SystemMetric(SM_CYMENU), 2 * GetSystemMetrics(SM_CYMENU));
  RECT client{};
  GetClientRect(GetScreenHost(), &client);
  EXPECT_TRUE(SameRect(client, RECT{0, 0, 480, 640})) << Show(client);
}

TEST_F(DeviceScreenTest, DeviceWindowLivesInTheHostAndNamesIt) {
  HWND hwnd = NewDeviceWindow(L"First caption");
  ASSERT_NE(hwnd, nullptr);
  HWND host = GetScreenHost();
  EXPECT_EQ(GetParent(hwnd), host);
  EXPECT_TRUE(IsDeviceWindow(hwnd));
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
  // Device coordinates of a window created with default position and size: the whole work area.
  EXPECT_TRUE(SameRect(WindowRectIn(hwnd, host), RECT{0, 26, 240, 320})) << "default position: the work area";
  EXPECT_EQ(FindDeviceWindow(TestClass()), hwnd) << "found although it is not a desktop top-level window";
  EXPECT_EQ(FindDeviceWindow(L"NoSuchDeviceClass"), nullptr);

  wchar_t title[64] = L"";
  GetWindowTextW(host, title, 64);
  EXPECT_STREQ(title, L"First caption");
  // The title follows at once, with no message pumping.
  SetWindowTextW(hwnd, L"BMK - grade1");
  GetWindowTextW(host, title, 64);
  EXPECT_STREQ(title, L"BMK - grade1") << "the host's title follows the caption";
}

// The navigation bar is asked again only after the current message, so the pending messages are
// pumped before the title is read.
std::wstring HostTitle() {
  wintest::PumpMessages();
  wchar_t title[64] = L"";
  GetWindowTextW(GetScreenHost(), title, 64);
  return title;
}

// "options" starts hidden, and "plain" is visible but never initialised as full screen, so the
// caption stays on the device window until "options" is initialised and shown. The last steps
// check that destroying a shown dialog also gives the caption back.
TEST_F(DeviceScreenTest, NavigationBarNamesTheFullScreenDialogInFront) {
  NewDeviceWindow(L"BMK - grade1");
  HWND host = GetScreenHost();
  HWND options = CreateWindowW(TestClass(), L"Options", WS_POPUP, 0, 0, 50, 50, host, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  HWND plain = CreateWindowW(TestClass(), L"Not full screen", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, host, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  EXPECT_EQ(HostTitle(), L"BMK - grade1") << "a pop-up that is no full-screen dialog";
  ASSERT_TRUE(ShellInitFullScreen(options));
  ShowWindow(options, SW_SHOW);
  EXPECT_EQ(HostTitle(), L"Options");
  SetWindowTextW(options, L"Error Message");
  EXPECT_EQ(HostTitle(), L"Error Message");
  ShowWindow(options, SW_HIDE);
  EXPECT_EQ(HostTitle(), L"BMK - grade1") << "a dialog that ended gives the caption back";
  ShowWindow(options, SW_SHOW);
  DestroyWindow(options);
  EXPECT_EQ(HostTitle(), L"BMK - grade1");
  DestroyWindow(plain);
}

// The record is reused: each refusal changes only the window and the mask. The cases are a null
// record, a mask without the flags bit, a handle that is no window, and a child control of a
// device window.
TEST_F(DeviceScreenTest, FullScreenInitialisationAndItsRefusals) {
  HWND device = NewDeviceWindow(L"full");
  HWND host = GetScreenHost();
  HWND child = CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, device, nullptr, nullptr, nullptr);
  HWND popup = CreateWindowW(TestClass(), L"dialog", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, host, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ShellInitRecord record;
  record.mask = kInitFlagsValid;
  record.flags = kInitFullScreen | kInitInputPanelDown;
  const struct {
    const char* what;
    const ShellInitRecord* record;
    HWND window;
    DWORD mask;
  } refusals[] = {{"no record", nullptr, device, kInitFlagsValid},
                  {"no flags mask", &record, device, 0},
                  {"no window", &record, reinterpret_cast<HWND>(0x1234), kInitFlagsValid},
                  {"a control", &record, child, kInitFlagsValid}};
  for (const auto& r : refusals) {
    record.window = r.window;
    record.mask = r.mask;
    EXPECT_FALSE(ShellInitWindow(r.record)) << r.what;
  }
  record.mask = kInitFlagsValid;
  record.window = device;
  // A device window is fitted in host (device) coordinates; the pop-up below is fitted to the same
  // area in desktop coordinates.
  ASSERT_TRUE(ShellInitWindow(&record));
  EXPECT_TRUE(SameRect(WindowRectIn(device, host), FullScreenDeviceRect()));
  record.window = popup;
  ASSERT_TRUE(ShellInitWindow(&record));
  RECT onDesktop{};
  GetWindowRect(popup, &onDesktop);
  EXPECT_TRUE(SameRect(onDesktop, DeviceToDesktop(FullScreenDeviceRect()))) << Show(onDesktop);
  DestroyWindow(popup);
}

// After the screen turns to 320 x 240, only the window that went through ShellInitWindow is
// refitted, to {0,26,320,240 minus the soft-key strip}. The plain window keeps its rectangle:
// 10,40 with 100 x 100 gives {10,40,110,140}.
TEST_F(DeviceScreenTest, TurningTheScreenRefitsFullScreenWindowsOnly) {
  HWND full = NewDeviceWindow(L"full");
  HWND plain = NewDeviceWindow(L"plain");
  MoveWindow(plain, 10, 40, 100, 100, FALSE);
  ShellInitRecord record;
  record.mask = kInitFlagsValid;
  record.window = full;
  record.flags = kInitFullScreen;
  ASSERT_TRUE(ShellInitWindow(&record));
  SetScreenSize(ScreenSize{320, 240});
  HWND host = GetScreenHost();
  RECT client{};
  GetClientRect(host, &client);
  EXPECT_TRUE(SameRect(client, RECT{0, 0, 320, 240}));
  EXPECT_TRUE(SameRect(WindowRectIn(full, host), RECT{0, 26, 320, 240 - SoftKeyBarHeight()}))
      << Show(WindowRectIn(full, host));
  EXPECT_TRUE(SameRect(WindowRectIn(plain, host), RECT{10, 40, 110, 140})) << "not a full-screen window";
  ShellActivationRecord activation;
  // HandleSettingChange returns false for a window that was never made full screen.
  EXPECT_FALSE(HandleSettingChange(plain, SPI_SETWORKAREA, 0, &activation));
}

// Moving the host by (30, 20) must move the full-screen pop-up by the same amount, keeping it over
// the work area.
TEST_F(DeviceScreenTest, PopupsOverTheScreenMoveWithIt) {
  HWND host = GetScreenHost();
  HWND popup = CreateWindowW(TestClass(), L"dialog", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, host, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ShellInitRecord record;
  record.mask = kInitFlagsValid;
  record.window = popup;
  record.flags = kInitFullScreen;
  ASSERT_TRUE(ShellInitWindow(&record));
  RECT before{}, hostBefore{};
  GetWindowRect(popup, &before);
  GetWindowRect(host, &hostBefore);
  SetWindowPos(host, nullptr, hostBefore.left + 30, hostBefore.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT after{};
  GetWindowRect(popup, &after);
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);
  EXPECT_TRUE(SameRect(after, DeviceToDesktop(FullScreenDeviceRect()))) << "still over the work area";
  DestroyWindow(popup);
}

// Two turns bring the screen back to 240 wide.
TEST_F(DeviceScreenTest, TurnCommandOfTheHostSwapsTheSides) {
  HWND host = GetScreenHost();
  SendMessageW(host, WM_SYSCOMMAND, kTurnScreenCommand, 0);
  EXPECT_EQ(GetScreenSize().width, 320);
  EXPECT_EQ(GetScreenSize().height, 240);
  SendMessageW(host, WM_SYSCOMMAND, kTurnScreenCommand, 0);
  EXPECT_EQ(GetScreenSize().width, 240);
}

// The first WM_CLOSE closes the device windows and keeps the host. The second, with none left,
// destroys the host, and GetScreenHost then creates a new one.
TEST_F(DeviceScreenTest, ClosingTheHostClosesTheDeviceWindowsFirst) {
  HWND hwnd = NewDeviceWindow(L"closing");
  HWND host = GetScreenHost();
  SendMessageW(host, WM_CLOSE, 0, 0);
  wintest::PumpMessages();
  EXPECT_FALSE(IsWindow(hwnd)) << "the device window got WM_CLOSE";
  EXPECT_TRUE(IsWindow(host)) << "the host stays while a window was there";
  SendMessageW(host, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(host));
  EXPECT_NE(GetScreenHost(), nullptr) << "a new host on next use";
}

}  // namespace
