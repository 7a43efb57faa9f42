#pragma once
// Windows that tests put other windows in, and the message pump they run
// between a person's actions.

#include <windows.h>

namespace wintest {

// Dispatches every message waiting for this thread. A WM_QUIT posted by the
// window under test is dropped, so it cannot end a later test's loop.
void PumpMessages();

// A visible top-level popup at (0, 0) that holds the windows under test.
class TestHostWindow {
 public:
  explicit TestHostWindow(int width = 300, int height = 200, int stockBrush = WHITE_BRUSH);
  ~TestHostWindow();
  TestHostWindow(const TestHostWindow&) = delete;
  TestHostWindow& operator=(const TestHostWindow&) = delete;

  HWND Get() const { return hwnd_; }
  HINSTANCE Instance() const { return GetModuleHandleW(nullptr); }

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace wintest
