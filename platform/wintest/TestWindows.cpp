/*
 * Provides the message pump and the host popup that window tests place controls in. HostClass
 * registers one window class per stock background brush, on first use, and TestHostWindow creates
 * a visible popup of that class at the screen's top-left corner.
 */
#include "platform/wintest/TestWindows.h"

#include <string>

namespace wintest {

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is removed from the queue but not dispatched, and the loop goes on until the queue
    // is empty.
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

namespace {

// One class per background brush, registered on first use.
const wchar_t* HostClass(int stockBrush) {
  // The names live in a static array, so the class-name pointers handed to CreateWindowW stay
  // valid for the whole process.
  static std::wstring names[BLACK_BRUSH + 1];
  // Stock brush indices run from WHITE_BRUSH (0) to BLACK_BRUSH; anything outside that falls back
  // to white.
  if (stockBrush < 0 || stockBrush > BLACK_BRUSH) stockBrush = WHITE_BRUSH;
  std::wstring& name = names[stockBrush];
  // An empty name marks a brush whose class has not been registered yet, so each class is
  // registered at most once.
  if (name.empty()) {
    name = L"BrushmarkTestHost" + std::to_wstring(stockBrush);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(stockBrush));
    wc.lpszClassName = name.c_str();
    RegisterClassW(&wc);
  }
  return name.c_str();
}

}  // namespace

TestHostWindow::TestHostWindow(int width, int height, int stockBrush) {
  hwnd_ = CreateWindowW(HostClass(stockBrush), L"Test host", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestHostWindow::~TestHostWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace wintest
