// Soft-key bars from the test resources: definitions, keys, the bar's menu
// and where the bar sits on the screen.
#include "platform/pocketpc/MenuBar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/pocketpc/DeviceScreen.h"
#include "platform/wintest/WindowCapture.h"
#include "platform/wintest/TestWindows.h"

namespace {

using namespace pocketpc;

// Each WM_COMMAND wParam the owner receives is kept here in order. The store is static so the
// plain window procedure can reach it, and SetUp empties it for each test.
std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

// Help requests that reach the owner (F1's default processing).
int& HelpRequests() {
  static int requests = 0;
  return requests;
}

// WM_COMMAND is recorded and answered without default processing. The help messages are counted
// and still go to DefWindowProcW, so F1 keeps its usual path unless the bar takes it first.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    Commands().push_back(wParam);
    return 0;
  }
  if (message == WM_HELP || message == 0x004D /* WM_KEYF1 */) ++HelpRequests();
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The press and the release both land on the key's centre, because a release over the other key
// does nothing; a rect {0,0,120,26} is clicked at (60,13).
void Click(HWND bar, int key) {
  RECT r = MenuBarKeyRect(bar, key);
  LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(bar, WM_LBUTTONUP, 0, at);
  wintest::PumpMessages();
}

// Each key pressed and released through the system's input queue, then
// the messages it brought handled.
void PressKeys(std::initializer_list<WORD> keys) {
  // Each key adds two events, a press and then a copy marked KEYEVENTF_KEYUP, so {F1, F2} sends
  // four events.
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT press{};
    press.type = INPUT_KEYBOARD;
    press.ki.wVk = key;
    INPUT release = press;
    release.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(press);
    inputs.push_back(release);
  }
  // SendInput returns how many events it inserted, so every event must have gone into the queue.
  ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
  wintest::PumpMessages();
  // The second pump lets messages queued while the first pump ran be handled before the test
  // checks.
  wintest::PumpMessages();
}

class MenuBarTest : public ::testing::Test {
 protected:
  // Only the first registration of the class succeeds; later tests reuse the class already
  // registered. The owner is a visible device window, so its bars have an owner that takes input.
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MenuBarTestOwner";
    RegisterClassW(&wc);
    owner_ = CreateDeviceWindow(0, wc.lpszClassName, L"Owner", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, wc.hInstance, nullptr);
    Commands().clear();
    HelpRequests() = 0;
  }
  void TearDown() override {
    // Some tests destroy owner_ themselves.
    if (IsWindow(owner_)) DestroyWindow(owner_);
  }
  // Returns nullptr on failure and leaves CreateMenuBar's last error for the caller to read.
  HWND Bar(UINT id, DWORD flags = 0) {
    MenuBarRequest request;
    request.owner = owner_;
    request.instance = GetModuleHandleW(nullptr);
    request.barId = id;
    request.flags = flags;
    return CreateMenuBar(&request) ? request.bar : nullptr;
  }
  HWND owner_ = nullptr;
};

// In "two keys", key 2 is command 11, caption 2, drop-down, pop-up 0. In "short", the count says 2
// keys but only one key follows, and two keys need 2 + 2×4 = 10 words.
TEST(MenuBarDefinition, ParsesOurFormatAndRejectsTheRest) {
  const struct {
    const char* what;
    std::vector<WORD> words;
    bool ok;
  } cases[] = {
      {"two keys", {1, 2, 10, 1, 0, 0xFFFF, 11, 2, 1, 0}, true},
      {"one key", {1, 1, 10, 0, 0, 0xFFFF}, true},
      {"version 2", {2, 1, 10, 0, 0, 0xFFFF}, false},
      {"no keys", {1, 0}, false},
      {"three keys", {1, 3, 1, 0, 0, 0xFFFF, 2, 0, 0, 0xFFFF, 3, 0, 0, 0xFFFF}, false},
      {"short", {1, 2, 10, 1, 0, 0xFFFF}, false},
      {"unknown style", {1, 1, 10, 0, 7, 0xFFFF}, false},
      {"drop-down without pop-up", {1, 1, 10, 0, 1, 0xFFFF}, false},
      {"one word", {1}, false},
  };
  for (const auto& c : cases) {
    std::vector<SoftKey> keys;
    // The size is in bytes, two per WORD.
    EXPECT_EQ(ParseMenuBarDefinition(c.words.data(), c.words.size() * 2, &keys), c.ok) << c.what;
  }
  std::vector<SoftKey> keys;
  const WORD words[] = {1, 2, 10, 1, 0, 0xFFFF, 11, 2, 1, 0};
  ASSERT_TRUE(ParseMenuBarDefinition(words, sizeof words, &keys));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].command, 11);
  EXPECT_EQ(keys[1].captionId, 2);
  EXPECT_EQ(keys[1].style, kBarKeyDropDown);
  EXPECT_EQ(keys[1].popupIndex, 0);
}

TEST_F(MenuBarTest, BarShowsCaptionsAtTheBottomOfTheScreen) {
  HWND bar = Bar(7);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(IsMenuBar(bar));
  EXPECT_FALSE(IsDeviceWindow(bar));
  EXPECT_TRUE(IsWindowVisible(bar));
  EXPECT_EQ(MenuBarCaptions(bar), (std::vector<std::wstring>{L"Left", L"Pick"}));
  RECT r{};
  GetWindowRect(bar, &r);
  // The rect is mapped as its two corner points into the screen host's coordinates, where the
  // portrait screen is 240 by 320.
  MapWindowPoints(nullptr, GetScreenHost(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 320);
  EXPECT_EQ(r.bottom - r.top, SoftKeyBarHeight());

  // Drawn: white captions on the bar's colour.
  UpdateWindow(bar);
  wintest::WindowPixels pixels = wintest::CaptureWindow(bar);
  ASSERT_FALSE(pixels.Empty());
  int white = 0;
  // More than 20 white pixels is taken as caption text having been drawn.
  for (COLORREF c : pixels.pixels) white += c == RGB(255, 255, 255);
  EXPECT_GT(white, 20) << "caption text";

  HWND hidden = Bar(7, kMenuBarHidden);
  EXPECT_FALSE(IsWindowVisible(hidden));
  ShowWindow(hidden, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(hidden));
}

TEST_F(MenuBarTest, PlainKeySendsItsCommandToTheOwner) {
  HWND bar = Bar(7);
  Click(bar, 0);
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{101}));
  // A press that is released over the other key does nothing.
  RECT left = MenuBarKeyRect(bar, 0), right = MenuBarKeyRect(bar, 1);
  // y = 2 lies inside the bar; the press is on the left key and the release is on the right key.
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left.left + 2, 2));
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(right.left + 2, 2));
  wintest::PumpMessages();
  EXPECT_EQ(Commands().size(), 1u);
}

TEST_F(MenuBarTest, F1PressesTheLeftSoftKeyOfTheNewestBar) {
  // The hidden bar is created before the visible one, so the newer visible bar is the one that
  // owns F1.
  HWND hidden = Bar(7, kMenuBarHidden);
  HWND bar = Bar(7);
  ASSERT_NE(hidden, nullptr);
  SetForegroundWindow(GetScreenHost());
  SetFocus(owner_);
  PressKeys({VK_F1});
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{101}));
  EXPECT_EQ(HelpRequests(), 0) << "the soft key is F1's only effect";
  DestroyWindow(bar);
}

TEST_F(MenuBarTest, BarMenuAndPopupThroughMessages) {
  HWND bar = Bar(7);
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(bar, kBarGetMenu, 0, 0));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemID(menu, 0), 101u);
  // lParam is the command of the drop-down key, key 1, and the reply is its pop-up, whose second
  // item is 202.
  HMENU popup = reinterpret_cast<HMENU>(SendMessageW(bar, kBarGetSubMenu, 0, 102));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(GetMenuItemID(popup, 1), 202u);
  EXPECT_EQ(SendMessageW(bar, kBarGetSubMenu, 0, 101), 0) << "a plain key has no pop-up";
  // Greying through the bar's menu reaches the pop-up's items.
  EnableMenuItem(menu, 201, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_TRUE(GetMenuState(popup, 201, MF_BYCOMMAND) & MF_GRAYED);
}

HWND g_openedMenu = nullptr;

// The timer fires while Click waits with the pop-up open. Two downs and a return pick the pop-up's
// second item; if no menu window is found, the keys go to the desktop window.
void CALLBACK ChooseSecondItem(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_openedMenu = FindWindowW(L"#32768", nullptr);
  HWND any = g_openedMenu ? g_openedMenu : GetDesktopWindow();
  PostMessageW(any, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(any, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(any, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(MenuBarTest, DropDownKeyOpensThePopupAndPassesTheChoiceOn) {
  HWND bar = Bar(7);
  g_openedMenu = nullptr;
  // With a null window and id 0 a new timer id is made; the callback kills it with the id it is
  // given.
  SetTimer(nullptr, 0, 50, ChooseSecondItem);
  Click(bar, 1);
  EXPECT_NE(g_openedMenu, nullptr) << "the pop-up menu was open";
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{202}));
}

TEST_F(MenuBarTest, BrokenOrMissingResourcesFail) {
  const struct {
    UINT id;
    DWORD error;
  } cases[] = {{8, ERROR_INVALID_DATA}, {9, ERROR_RESOURCE_NAME_NOT_FOUND}, {10, ERROR_INVALID_DATA},
               {77, ERROR_RESOURCE_TYPE_NOT_FOUND}};
  for (const auto& c : cases) {
    // The error is cleared first, so a nonzero value can only come from this call.
    SetLastError(0);
    EXPECT_EQ(Bar(c.id), nullptr) << c.id;
    EXPECT_NE(GetLastError(), 0u) << c.id;
  }
  MenuBarRequest noOwner;
  noOwner.instance = GetModuleHandleW(nullptr);
  noOwner.barId = 7;
  EXPECT_FALSE(CreateMenuBar(&noOwner));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(MenuBarTest, EmptyBarHasNoKeysAndNoMenu) {
  HWND bar = Bar(0, kMenuBarHidden);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(MenuBarCaptions(bar).empty());
  EXPECT_EQ(SendMessageW(bar, kBarGetMenu, 0, 0), 0);
}

// A window in front with a bar without keys (the help viewer) keeps the soft
// keys from the bar it covers; once it goes, they reach that bar again.
TEST_F(MenuBarTest, EmptyBarInFrontTakesTheSoftKeysAndDoesNothing) {
  HWND keyed = Bar(7);
  // The keyless bar is newer, so it takes F1 and F2 and sends nothing. Once it is destroyed, F1
  // reaches the keyed bar again.
  HWND empty = Bar(0);
  ASSERT_NE(keyed, nullptr);
  ASSERT_NE(empty, nullptr);
  SetForegroundWindow(GetScreenHost());
  SetFocus(owner_);
  PressKeys({VK_F1, VK_F2});
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(HelpRequests(), 0) << "F1 is taken all the same";

  DestroyWindow(empty);
  PressKeys({VK_F1});
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{101}));
  DestroyWindow(keyed);
}

// A program brought back in front of another device window (the help
// viewer, when a second copy hands over a lesson) shows its own bar again,
// and its keys take the soft keys; the other window in front takes them back.
TEST_F(MenuBarTest, WindowBroughtToTheFrontShowsItsBarAndTakesTheSoftKeys) {
  HWND keyed = Bar(7);
  HWND other = CreateDeviceWindow(0, L"MenuBarTestOwner", L"Other", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, GetModuleHandleW(nullptr), nullptr);
  MenuBarRequest request;
  // barId stays 0, so other gets an empty bar.
  request.owner = other;
  request.instance = GetModuleHandleW(nullptr);
  ASSERT_TRUE(CreateMenuBar(&request));
  HWND empty = request.bar;
  BringDeviceWindowToFront(other);
  SetForegroundWindow(GetScreenHost());
  const RECT key = MenuBarKeyRect(keyed, 0);
  POINT middle = {(key.left + key.right) / 2, (key.top + key.bottom) / 2};
  MapWindowPoints(keyed, GetScreenHost(), &middle, 1);
  // This returns the topmost visible child of the host at the centre of the keyed bar's left key,
  // which is the bar the screen shows there.
  auto barShown = [&] { return ChildWindowFromPointEx(GetScreenHost(), middle, CWP_SKIPINVISIBLE); };
  EXPECT_EQ(barShown(), empty);
  PressKeys({VK_F1});
  EXPECT_TRUE(Commands().empty());

  BringDeviceWindowToFront(owner_);
  EXPECT_EQ(barShown(), keyed);
  PressKeys({VK_F1});
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{101}));

  BringDeviceWindowToFront(other);
  EXPECT_EQ(barShown(), empty);
  PressKeys({VK_F1});
  EXPECT_EQ(Commands().size(), 1u);
  DestroyWindow(other);
  // Destroying the owner destroys its bar as well.
  EXPECT_FALSE(IsWindow(empty));
}

TEST_F(MenuBarTest, BarsMoveWhenTheScreenTurnsAndGoWithTheirOwner) {
  HWND bar = Bar(7);
  // The screen turns to landscape, and the bar follows it to the new bottom edge and full width.
  SetScreenSize(ScreenSize{320, 240});
  RECT r{};
  GetWindowRect(bar, &r);
  MapWindowPoints(nullptr, GetScreenHost(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.right, 320);
  EXPECT_EQ(r.bottom, 240);
  SetScreenSize(ScreenSize{240, 320});
  // Repainted whole: the separator between the keys is drawn at the
  // portrait split again, not left at the landscape one.
  UpdateWindow(bar);
  wintest::WindowPixels pixels = wintest::CaptureWindow(bar);
  ASSERT_EQ(pixels.width, 240);
  const COLORREF separator = RGB(120, 124, 136);
  const int middle = pixels.height / 2;
  // The separator is expected at the left edge of key 1 for the portrait width; 160 is half the
  // landscape width of 320, where the old split was drawn.
  EXPECT_EQ(pixels.At(MenuBarKeyRect(bar, 1).left, middle), separator);
  EXPECT_NE(pixels.At(160, middle), separator) << "the landscape split is gone";
  DestroyWindow(owner_);
  EXPECT_FALSE(IsWindow(bar));
  EXPECT_FALSE(IsMenuBar(bar));
}

}  // namespace
