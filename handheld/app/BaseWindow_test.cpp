// The window framework on real windows: creation, the dispatch rules of
// BaseWindowProc, the border and the bevel as they show in pixels.
#include "handheld/app/BaseWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wintest/WindowCapture.h"
#include "platform/wintest/TestWindows.h"

namespace {

// The name under which Recorder::Create registers its window class; the tests reuse it for every
// window they make.
constexpr wchar_t kClass[] = L"BaseWindowTestClass";

// A window object that records what each virtual handler receives, so the tests can check how
// BaseWindowProc turns raw messages into handler calls; Create is made public so the tests can
// call it directly.
class Recorder : public CBaseWindow {
 public:
  using CBaseWindow::Create;
  // When true, OnCreate skips the base class, so GetRect keeps what Create stored rather than the
  // client rectangle.
  bool keepCreateRect = false;  // OnCreate leaves the rectangle of Create
  // What both key handlers return; the tests change it to see how the procedure's answer follows
  // it.
  BOOL keyResult = FALSE;
  // Every rectangle passed to OnSize, in arrival order; both WM_SIZE and WM_MOVE end up here.
  std::vector<RECT> sizes;
  // Points from button-down, move and button-up alike, in the order the messages came.
  std::vector<POINT> clicks;
  // Pairs of scroll code then position, so each WM_VSCROLL adds two entries.
  std::vector<int> scrolls;
  std::vector<UINT> userMessages;
  int shows = 0, hides = 0;

  // Returning 0 without calling the base lets creation go on while leaving the stored rectangle
  // untouched.
  LRESULT OnCreate(HWND hwnd) override { return keepCreateRect ? 0 : CBaseWindow::OnCreate(hwnd); }
  // Records the rectangle, then lets the base class store it so GetRect follows it.
  void OnSize(int l, int t, int r, int b) override {
    sizes.push_back(RECT{l, t, r, b});
    CBaseWindow::OnSize(l, t, r, b);
  }
  BOOL OnKeyDown(WPARAM, LPARAM) override { return keyResult; }
  BOOL OnKeyUp(WPARAM, LPARAM) override { return keyResult; }
  void OnLButtonDown(WPARAM, int x, int y) override { clicks.push_back(POINT{x, y}); }
  void OnMouseMove(WPARAM, int x, int y) override { clicks.push_back(POINT{x, y}); }
  void OnLButtonUp(WPARAM, int x, int y) override { clicks.push_back(POINT{x, y}); }
  BOOL OnVScroll(int code, int position) override {
    scrolls.push_back(code);
    scrolls.push_back(position);
    return TRUE;
  }
  // Returns 1 so a delivered message counts as handled; only the message number is kept.
  LRESULT OnUserMessage(UINT message, WPARAM, LPARAM) override {
    userMessages.push_back(message);
    return 1;
  }
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
};

// A top-level window that holds the windows under test.
using Parent = wintest::TestHostWindow;

// RECT has no equality operator, so the four edges are compared one by one.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// With keepCreateRect set, the rectangle is Create's own 120 x 80 moved to the origin, and no size
// was recorded because WM_SIZE and WM_MOVE during CreateWindow came before the object was linked.
TEST(BaseWindow, SizeMessagesBeforeAttachDoNotReachOnSize) {
  Parent parent;
  Recorder window;
  window.keepCreateRect = true;
  ASSERT_NE(window.Create(5, 6, 120, 80, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD | WS_BORDER, kClass),
            nullptr);
  EXPECT_TRUE(window.sizes.empty()) << "the size and move messages of creation came before Attach";
  EXPECT_TRUE(SameRect(window.GetRect(), RECT{0, 0, 120, 80}));
  EXPECT_EQ(CBaseWindow::FromHandle(window.GetHwnd()), &window);
  EXPECT_TRUE(window.IsVisible());
  EXPECT_TRUE(window.HasBorder());
  EXPECT_EQ(window.shows, 1) << "Create shows the window once attached";

  // From now on every size change arrives, as the client rectangle.
  MoveWindow(window.GetHwnd(), 5, 6, 150, 90, FALSE);
  ASSERT_FALSE(window.sizes.empty());
  // A 150 x 90 window with WS_BORDER loses one pixel on each side, so the client is 148 x 88.
  EXPECT_TRUE(SameRect(window.GetRect(), RECT{0, 0, 148, 88})) << "client area inside the one-pixel border";
  DestroyWindow(window.GetHwnd());
}

// Here the base OnCreate runs and stores the client rectangle: 100 x 60 with a one-pixel border
// gives 98 x 58.
TEST(BaseWindow, OnCreateTakesTheClientRectangle) {
  Parent parent;
  Recorder window;
  window.Create(0, 0, 100, 60, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD | WS_BORDER, kClass);
  EXPECT_TRUE(SameRect(window.GetRect(), RECT{0, 0, 98, 58}));
  DestroyWindow(window.GetHwnd());
}

TEST(BaseWindow, SizeMoveAndScrollParameters) {
  Parent parent;
  Recorder window;
  HWND hwnd = window.Create(0, 0, 100, 60, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD, kClass);
  window.sizes.clear();
  // Without WS_BORDER the client is the full 100 x 60, so a move to (7, 9) reports 7, 9, 107, 69:
  // the new left and top plus the stored width and height.
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(7, 9));
  ASSERT_EQ(window.sizes.size(), 1u);
  EXPECT_TRUE(SameRect(window.sizes[0], RECT{7, 9, 107, 69})) << "new position, old size";
  // A size of 40 x 30 keeps the left and top of the move and gives right 7 + 40 = 47 and bottom 9
  // + 30 = 39.
  SendMessageW(hwnd, WM_SIZE, 0, MAKELPARAM(40, 30));
  ASSERT_EQ(window.sizes.size(), 2u);
  EXPECT_TRUE(SameRect(window.sizes[1], RECT{7, 9, 47, 39})) << "stored left and top, new width and height";

  // The high word 0xFFFE is read as a signed 16-bit value, -2; the handler's TRUE is answered with
  // 0.
  EXPECT_EQ(SendMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0xFFFE), 0), 0);
  EXPECT_EQ(window.scrolls, (std::vector<int>{SB_THUMBPOSITION, -2})) << "position is signed";

  // Messages from 0x8000 through 0xBFFF, the WM_APP range, reach OnUserMessage; 0xC000, where
  // registered messages begin, does not.
  for (UINT message : {0x8000u, 0xBFFFu, 0xC000u}) SendMessageW(hwnd, message, 0, 0);
  EXPECT_EQ(window.userMessages, (std::vector<UINT>{0x8000u, 0xBFFFu}));
  DestroyWindow(hwnd);
}

// A stroke that leaves a capturing window to the left or top goes on with
// negative positions, not ones near 65535 on the far side.
TEST(BaseWindow, StylusBeyondTheLeftAndTopEdgesWithCaptureIsNegative) {
  Parent parent;
  Recorder window;
  HWND hwnd = window.Create(20, 20, 100, 60, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD, kClass);
  SetCapture(hwnd);
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 12));
  // MAKELPARAM(-5, 3) stores 0xFFFB in the low word; reading it as signed gives -5 rather than
  // 65531.
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, 3));
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4, -20));
  // -32768 is the smallest signed 16-bit value and must come back unchanged.
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(-1, -32768));
  // 32767, the largest, stays positive; this move comes after the button is up but while the
  // capture is still held.
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(32767, 150));
  ReleaseCapture();
  const std::vector<POINT> expected = {{10, 12}, {-5, 3}, {4, -20}, {-1, -32768}, {32767, 150}};
  ASSERT_EQ(window.clicks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(window.clicks[i].x, expected[i].x) << "message " << i;
    EXPECT_EQ(window.clicks[i].y, expected[i].y) << "message " << i;
  }
  DestroyWindow(hwnd);
}

TEST(BaseWindow, KeyMessageResults) {
  Parent parent;
  Recorder window;
  HWND hwnd = window.Create(0, 0, 50, 50, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD, kClass);
  struct Case {
    BOOL handlerResult;
    UINT message;
    LRESULT expected;
  };
  // A handler's FALSE is answered with 1 and its TRUE with 0, for key-down and key-up alike.
  const Case cases[] = {{FALSE, WM_KEYDOWN, 1}, {FALSE, WM_KEYUP, 1}, {TRUE, WM_KEYDOWN, 0}, {TRUE, WM_KEYUP, 0}};
  for (const Case& c : cases) {
    window.keyResult = c.handlerResult;
    EXPECT_EQ(SendMessageW(hwnd, c.message, VK_DOWN, 0), c.expected) << c.message << " " << c.handlerResult;
  }
  DestroyWindow(hwnd);
}

TEST(BaseWindow, MessagesWithoutObjectGetFixedAnswersOrDefault) {
  // A class that uses BaseWindowProc directly, with no object ever linked, so every message takes
  // the path without an object.
  WNDCLASSW wc{};
  wc.lpfnWndProc = BaseWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"BaseWindowTestBare";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowW(wc.lpszClassName, L"bare", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr, wc.hInstance,
                            nullptr);
  ASSERT_NE(hwnd, nullptr) << "WM_CREATE without an object still answers 0";
  // Without an object, key messages answer 1, the same answer as a key the handler leaves
  // unhandled, a button-down answers 0, and WM_GETDLGCODE goes to the default procedure.
  EXPECT_EQ(SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0), 1);
  EXPECT_EQ(SendMessageW(hwnd, WM_KEYUP, VK_UP, 0), 1);
  EXPECT_EQ(SendMessageW(hwnd, WM_LBUTTONDOWN, 0, 0), 0);
  EXPECT_EQ(SendMessageW(hwnd, WM_GETDLGCODE, 0, 0), DefWindowProcW(hwnd, WM_GETDLGCODE, 0, 0));
  // WM_SETTEXT has no handler slot; the default procedure storing the text shows that the message
  // went there.
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"default text"));
  wchar_t text[32] = L"";
  GetWindowTextW(hwnd, text, 32);
  EXPECT_STREQ(text, L"default text") << "messages without a slot go to the default procedure";
  DestroyWindow(hwnd);
}

TEST(BaseWindow, DeletedObjectNoLongerReceivesMessages) {
  Parent parent;
  auto* window = new Recorder;
  HWND hwnd = window->Create(0, 0, 50, 50, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD, kClass);
  // Deleting the object unlinks the handle, while the window itself stays and answers keys as a
  // bare window does.
  delete window;
  EXPECT_EQ(CBaseWindow::FromHandle(hwnd), nullptr);
  EXPECT_EQ(SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0), 1);
  DestroyWindow(hwnd);
}

// An object that is also linked to a second window (Attach) loses only that
// link when the second window is destroyed; its own window keeps working.
TEST(BaseWindow, DestroyingAnotherLinkedWindowDetachesThatWindowOnly) {
  Parent parent;
  Recorder window;
  HWND own = window.Create(0, 0, 50, 50, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD, kClass);
  HWND other = CreateWindowExW(0, kClass, L"", WS_CHILD, 60, 0, 50, 50, parent.Get(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  // Links the same object to a second window of the class; the object's own handle stays the one
  // Create made, as checked after the destroy.
  window.Attach(other);
  DestroyWindow(other);
  EXPECT_EQ(window.GetHwnd(), own);
  EXPECT_EQ(CBaseWindow::FromHandle(own), &window);
  window.keyResult = TRUE;
  EXPECT_EQ(SendMessageW(own, WM_KEYDOWN, VK_UP, 0), 0) << "the key still reaches the object";
  DestroyWindow(own);
  // Destroying its own window clears the object's handle.
  EXPECT_EQ(window.GetHwnd(), nullptr);
}

TEST(BaseWindow, TwoWindowsOfOneClassBothWork) {
  Parent parent;
  Recorder first, second;
  HWND a = first.Create(0, 0, 60, 40, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD, L"BaseWindowTwice");
  SetLastError(0);
  // The second Create registers the class again and fails at that, but still creates its window.
  HWND b = second.Create(70, 0, 60, 40, parent.Get(), GetModuleHandleW(nullptr), WS_CHILD, L"BaseWindowTwice");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr) << "the failed second registration does not stop creation";
  WNDCLASSW wc{};
  WNDCLASSW again{};
  again.lpfnWndProc = BaseWindowProc;
  again.hInstance = GetModuleHandleW(nullptr);
  again.lpszClassName = L"BaseWindowTwice";
  // The class already exists, so another registration returns 0 with ERROR_CLASS_ALREADY_EXISTS.
  EXPECT_EQ(RegisterClassW(&again), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  EXPECT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), L"BaseWindowTwice", &wc));
  // Resizing b changes only second's rectangle; without a border the client is the full 80 x 50,
  // and first keeps 60 x 40.
  MoveWindow(b, 70, 0, 80, 50, FALSE);
  EXPECT_TRUE(SameRect(second.GetRect(), RECT{0, 0, 80, 50}));
  EXPECT_TRUE(SameRect(first.GetRect(), RECT{0, 0, 60, 40}));
  // Only second answers keys as handled; a is still served by first, whose handler returns FALSE.
  second.keyResult = TRUE;
  EXPECT_EQ(SendMessageW(b, WM_KEYDOWN, VK_UP, 0), 0);
  EXPECT_EQ(SendMessageW(a, WM_KEYDOWN, VK_UP, 0), 1);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST(BaseWindow, FocusFrameReplacesTheBevel) {
  Parent parent;
  Recorder bordered, other;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND hwnd = bordered.Create(10, 10, 80, 50, parent.Get(), instance, WS_CHILD, kClass);
  HWND away = other.Create(150, 10, 40, 40, parent.Get(), instance, WS_CHILD, kClass);
  // The parent is brought to the foreground so that the focus changes below take hold, as GetFocus
  // then confirms.
  SetForegroundWindow(parent.Get());

  // With the focus elsewhere, the repaint draws a two-pixel sunken bevel: shadow then dark shadow
  // on the left, highlight then light on the right of the 80-pixel-wide window.
  SetFocus(away);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  wintest::WindowPixels bevel = wintest::CaptureWindow(hwnd);
  ASSERT_FALSE(bevel.Empty());
  EXPECT_EQ(bevel.At(0, 25), GetSysColor(COLOR_BTNSHADOW)) << "outer left";
  EXPECT_EQ(bevel.At(1, 25), GetSysColor(COLOR_3DDKSHADOW)) << "inner left";
  EXPECT_EQ(bevel.At(79, 25), GetSysColor(COLOR_BTNHIGHLIGHT)) << "outer right";
  EXPECT_EQ(bevel.At(78, 25), GetSysColor(COLOR_3DLIGHT)) << "inner right";
  EXPECT_EQ(bevel.At(40, 25), RGB(255, 255, 255)) << "inside stays the background";

  // With the focus, a one-pixel frame in the window-text colour is drawn one pixel inside the
  // edge, and column 0 no longer carries the bevel's shadow.
  SetFocus(hwnd);
  ASSERT_EQ(GetFocus(), hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  wintest::WindowPixels focused = wintest::CaptureWindow(hwnd);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_EQ(focused.At(1, 25), text) << "left side of the frame";
  EXPECT_EQ(focused.At(40, 1), text) << "top side";
  EXPECT_EQ(focused.At(78, 25), text) << "right side";
  EXPECT_NE(focused.At(0, 25), GetSysColor(COLOR_BTNSHADOW)) << "no bevel under the frame";
  EXPECT_EQ(focused.At(40, 25), RGB(255, 255, 255));
  // Lets the pending messages run before the windows are destroyed.
  wintest::PumpMessages();
  DestroyWindow(hwnd);
  DestroyWindow(away);
}

TEST(BaseWindow, Draw3DEdgeColoursSunkenRaisedAndFramed) {
  // A 20 x 20, 32-bit bitmap is selected into a memory DC, so GetPixel reads back exactly what
  // Draw3DEdge drew.
  win32::ScopedMemoryDC dc;
  win32::ScopedBitmap bitmap(CreateBitmap(20, 20, 1, 32, nullptr));
  win32::ScopedSelect select(dc.Get(), bitmap.Get());
  struct Case {
    BOOL sunken, frame;
    int outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
  };
  // Raised swaps the sunken colours side for side; framed keeps the sunken inner pair but draws
  // the outer ring in the window-text colour.
  const Case cases[] = {
      {TRUE, FALSE, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT},
      {FALSE, FALSE, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW},
      {TRUE, TRUE, COLOR_WINDOWTEXT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_WINDOWTEXT},
  };
  for (const Case& c : cases) {
    Draw3DEdge(dc.Get(), RECT{0, 0, 20, 20}, c.sunken, c.frame);
    // Column 0 and row 0 take the outer top-left colour, column 1 the inner one, column 18 the
    // inner bottom-right, and row 19 and column 19 the outer bottom-right.
    EXPECT_EQ(GetPixel(dc.Get(), 0, 10), GetSysColor(c.outerTopLeft));
    EXPECT_EQ(GetPixel(dc.Get(), 10, 0), GetSysColor(c.outerTopLeft));
    EXPECT_EQ(GetPixel(dc.Get(), 1, 10), GetSysColor(c.innerTopLeft));
    EXPECT_EQ(GetPixel(dc.Get(), 18, 10), GetSysColor(c.innerBottomRight));
    EXPECT_EQ(GetPixel(dc.Get(), 10, 19), GetSysColor(c.outerBottomRight));
    EXPECT_EQ(GetPixel(dc.Get(), 19, 0), GetSysColor(c.outerBottomRight)) << "the corner belongs to the right side";
  }
}

}  // namespace
