// The program's message box driven from inside its modal loop: the keys of
// each type, the scroll bar only for a long text, paging with Up and Down,
// the end by another window's activation.
#include "handheld/app/ZelMessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "handheld/app/Program.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/wintest/TestWindows.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using namespace brushmark;

// The visit for the box being run. RunBox sets it before the modal loop starts and clears it
// afterwards, and Visit reads it from inside that loop, because a timer procedure gets no user
// argument.
std::function<void(HWND)> g_visit;

// The box is found among this thread's top-level windows by its text control; the result is null
// when none is shown.
HWND FindBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        // A window without the text control is not the box, and TRUE goes on to the next window.
        if (!GetDlgItem(hwnd, IDC_MESSAGE_TEXT)) return TRUE;
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        // FALSE stops at the first box, whose handle goes through lParam into `found`.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The soft-key bar owned by `owner`, or null when pocketpc::MenuBars lists none.
HWND BarOf(HWND owner) {
  for (HWND bar : pocketpc::MenuBars())
    if (GetWindow(bar, GW_OWNER) == owner) return bar;
  return nullptr;
}

// KillTimer comes first so the visit runs only once. The IDM_OK posted at the end makes the modal
// loop return even when the visit ends nothing. It is posted after anything the visit posted, so
// an ending command from the visit is handled first.
void CALLBACK Visit(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND box = FindBox();
  if (box && g_visit) g_visit(box);
  if (box && IsWindow(box)) PostMessageW(box, WM_COMMAND, IDM_OK, 0);  // never left open
}

// Shows the box; `visit` runs once it is up, inside its modal loop.
int RunBox(const std::wstring& text, int type, std::function<void(HWND)> visit, HWND owner = nullptr) {
  g_visit = std::move(visit);
  // A thread timer with no window: the system picks the id that Visit gets and kills. The timer is
  // dispatched from the box's modal loop, since ZelMessageBox returns only when the box ends.
  SetTimer(nullptr, 0, 50, Visit);
  const int result = ZelMessageBox(owner, text, L"Caption", type);
  // Cleared so that a later box does not call a visit whose captured references are gone.
  g_visit = nullptr;
  return result;
}

// Sixty lines, far more than the screen shows, so the text keeps its scroll bar.
std::wstring LongText() {
  std::wstring text;
  for (int i = 1; i <= 60; ++i) text += L"Line " + std::to_wstring(i) + L" of a long message.\r\n";
  return text;
}

// Each case reads the bar's captions and the box title, then clicks key c.key 3 pixels inside its
// rectangle; the result must be that key's command. Type 0 has an empty right caption.
TEST(ZelMessageBoxTest, EachTypeOffersItsKeysAndEndsWithTheChosenCommand) {
  const struct {
    int type;
    std::vector<std::wstring> captions;
    int key;  // pressed: 0 left, 1 right
    int result;
  } cases[] = {{0, {L"OK", L""}, 0, IDM_OK},
               {1, {L"OK", L"Cancel"}, 1, IDM_CANCEL},
               {4, {L"Yes", L"No"}, 0, IDM_YES},
               {4, {L"Yes", L"No"}, 1, IDM_NO},
               {5, {L"Retry", L"Cancel"}, 0, IDM_RETRY}};
  for (const auto& c : cases) {
    std::vector<std::wstring> captions;
    std::wstring caption;
    const int result = RunBox(L"Short.", c.type, [&](HWND box) {
      HWND bar = BarOf(box);
      captions = pocketpc::MenuBarCaptions(bar);
      wchar_t text[64] = L"";
      GetWindowTextW(box, text, 64);
      caption = text;
      RECT key = pocketpc::MenuBarKeyRect(bar, c.key);
      // Sent rather than posted, so the bar has handled the click before Visit posts its IDM_OK.
      SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(key.left + 3, key.top + 3));
      SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(key.left + 3, key.top + 3));
    });
    EXPECT_EQ(captions, c.captions) << c.type;
    EXPECT_EQ(caption, L"Caption");
    EXPECT_EQ(result, c.result) << c.type;
  }
  // The blank key of type 0 does nothing; Enter and Escape end the box too.
  EXPECT_EQ(RunBox(L"Short.", 0, [](HWND box) { SendMessageW(box, WM_COMMAND, IDM_BLANK_KEY, 0); }), IDM_OK);
  // IDM_BLANK_KEY is no ending command, so that box ends with Visit's IDM_OK. Here IDCANCEL is
  // posted, so it is handled before that IDM_OK.
  EXPECT_EQ(RunBox(L"Short.", 0, [](HWND box) { PostMessageW(box, WM_COMMAND, IDCANCEL, 0); }), IDCANCEL);
}

// Checks that the scroll bar was dropped, that the text is read-only, and the layout from
// WM_WINDOWPOSCHANGED: the text runs from x = 2 to the client's right and bottom, and the box is
// as wide as the screen.
TEST(ZelMessageBoxTest, ShortTextHasNoScrollBarAndFillsTheScreen) {
  LONG style = 0;
  RECT box{}, text{};
  RunBox(L"Help file is missing.", 0, [&](HWND hwnd) {
    style = GetWindowLongW(GetDlgItem(hwnd, IDC_MESSAGE_TEXT), GWL_STYLE);
    GetClientRect(hwnd, &box);
    GetWindowRect(GetDlgItem(hwnd, IDC_MESSAGE_TEXT), &text);
    // Both corners of the text's screen rectangle are mapped into the box's client coordinates at
    // once.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&text), 2);
    // Painted now so the saved image shows the box as drawn.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_FALSE(wintest::SaveWindowImage(hwnd, L"message-box-short").empty());
  });
  EXPECT_FALSE(style & WS_VSCROLL);
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_EQ(box.right, pocketpc::GetScreenSize().width);
  EXPECT_EQ(text.left, 2);
  EXPECT_EQ(text.right, box.right);
  EXPECT_EQ(text.bottom, box.bottom);
}

TEST(ZelMessageBoxTest, LongTextScrollsByPagesWithUpAndDown) {
  LONG style = 0;
  int afterDown = -1, afterSecondDown = -1, afterUp = -1;
  HWND focus = nullptr, boxWindow = nullptr;
  RunBox(LongText(), 0, [&](HWND box) {
    HWND text = GetDlgItem(box, IDC_MESSAGE_TEXT);
    style = GetWindowLongW(text, GWL_STYLE);
    boxWindow = box;
    focus = GetFocus();
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_FALSE(wintest::SaveWindowImage(box, L"message-box-long").empty());
    // Key-ups go to the focused window, which must be the box, since ZelMessageBoxProc pages on
    // WM_KEYUP.
    auto release = [&](WPARAM key) { SendMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001); };
    release(VK_DOWN);
    afterDown = static_cast<int>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0));
    release(VK_DOWN);
    afterSecondDown = static_cast<int>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0));
    release(VK_UP);
    afterUp = static_cast<int>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_EQ(GetFocus(), box) << "the focus goes back to the box";
  });
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_EQ(focus, boxWindow) << "the box holds the keys from the start";
  // One page is more than three lines. A second Down moves one more full page, so the first
  // visible line doubles, and Up goes back one page.
  EXPECT_GT(afterDown, 3) << "a page down";
  EXPECT_EQ(afterSecondDown, 2 * afterDown);
  EXPECT_EQ(afterUp, afterDown);
}

TEST(ZelMessageBoxTest, AnotherWindowActivatedEndsTheBoxWithTwo) {
  wintest::TestHostWindow other;
  // The box is deactivated, and its WM_ACTIVATE ends it with kZelLostActivation before Visit's
  // IDM_OK arrives.
  const int result = RunBox(L"Short.", 4, [&](HWND) { SetActiveWindow(other.Get()); });
  EXPECT_EQ(result, kZelLostActivation);
}

TEST(ZelMessageBoxTest, ErrorResultsFromThePlatform) {
  // A positive code keeps its low 16 bits under 0x80070000. 0x80070005 is negative as an int, so
  // it comes back unchanged, and 0 is not positive, so it stays 0.
  EXPECT_EQ(ZelErrorResult(ERROR_RESOURCE_NAME_NOT_FOUND), static_cast<int>(0x80070716u));
  EXPECT_EQ(ZelErrorResult(0x80070005u), static_cast<int>(0x80070005u)) << "already a failure value";
  EXPECT_EQ(ZelErrorResult(0), 0);
  EXPECT_EQ(ZelMessageBar(0), static_cast<UINT>(IDB_BAR_OK));
  // MB_ICONERROR is none of the three handled types, so it gets the OK bar.
  EXPECT_EQ(ZelMessageBar(MB_ICONERROR), static_cast<UINT>(IDB_BAR_OK));
  EXPECT_EQ(ZelMessageBar(MB_OKCANCEL), static_cast<UINT>(IDB_BAR_OK_CANCEL));
}

}  // namespace
