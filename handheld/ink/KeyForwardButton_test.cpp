// The key-forwarding button passes key presses and releases to its parent
// and hands back the parent's answer.
#include "handheld/ink/KeyForwardButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/wintest/TestWindows.h"

namespace {

// Replaces the host's window procedure for the test. It logs each key-down and key-up it receives
// and answers 1234 for a press and 5678 for a release, so the test can tell that the button
// returned the parent's own answer.
struct ParentLog {
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
      Seen().push_back({message, wParam, lParam});
      return message == WM_KEYDOWN ? 1234 : 5678;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  struct Key {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The log is a function-local static so the object-less static Proc can reach it. It lasts
  // across tests, so the test clears it before creating the button.
  static std::vector<Key>& Seen() {
    static std::vector<Key> seen;
    return seen;
  }
};

TEST(KeyForwardButton, IsAnUnseenDummyButtonThatPassesKeysToItsParent) {
  wintest::TestHostWindow host;
  // The host procedure is swapped before the button exists and put back at the end, so every
  // forwarded key lands in the log.
  const LONG_PTR previous = SetWindowLongPtrW(host.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ParentLog::Proc));
  ParentLog::Seen().clear();
  HWND button = CreateKeyForwardButton(host.Get(), host.Instance());
  ASSERT_NE(button, nullptr);

  wchar_t text[16] = {};
  GetWindowTextW(button, text, 16);
  EXPECT_STREQ(text, L"Dummy") << "other messages reach the standard button";
  EXPECT_EQ(GetDlgCtrlID(button), 1071);
  RECT rect;
  GetWindowRect(button, &rect);
  // GetWindowRect gives screen coordinates; mapping both corners into the host's client area makes
  // them comparable with the (-50, -50) origin used at creation.
  MapWindowPoints(nullptr, host.Get(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, -50);
  EXPECT_EQ(rect.top, -50);
  EXPECT_EQ(rect.right - rect.left, 1);
  EXPECT_EQ(rect.bottom - rect.top, 1);
  EXPECT_TRUE(GetWindowLongW(button, GWL_STYLE) & WS_TABSTOP);

  SetFocus(button);
  EXPECT_EQ(GetFocus(), button) << "it can hold the focus for the main window";
  // Each message gets its own lParam so the log can show that each reached the parent unchanged.
  EXPECT_EQ(SendMessageW(button, WM_KEYDOWN, VK_RIGHT, 0x01230001), 1234);
  EXPECT_EQ(SendMessageW(button, WM_KEYUP, VK_RIGHT, 0xC1230001), 5678);
  ASSERT_EQ(ParentLog::Seen().size(), 2u);
  EXPECT_EQ(ParentLog::Seen()[0].message, UINT(WM_KEYDOWN));
  EXPECT_EQ(ParentLog::Seen()[0].wParam, WPARAM(VK_RIGHT));
  EXPECT_EQ(ParentLog::Seen()[0].lParam, LPARAM(0x01230001));
  EXPECT_EQ(ParentLog::Seen()[1].message, UINT(WM_KEYUP));
  EXPECT_EQ(ParentLog::Seen()[1].lParam, LPARAM(0xC1230001));

  // WM_CHAR takes the standard button path, so the log must still hold two entries.
  SendMessageW(button, WM_CHAR, 'a', 1);
  EXPECT_EQ(ParentLog::Seen().size(), 2u) << "only key-down and key-up are passed on";
  DestroyWindow(button);
  SetWindowLongPtrW(host.Get(), GWLP_WNDPROC, previous);
}

}  // namespace
