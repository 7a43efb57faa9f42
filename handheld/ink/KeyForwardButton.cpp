#include "handheld/ink/KeyForwardButton.h"

#include "platform/pocketpc/DebugOutput.h"

HWND CreateKeyForwardButton(HWND parent, HINSTANCE instance) {
  HWND button = CreateWindowExW(0, L"button", L"Dummy", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, -50,
                                -50, 1, 1, parent, reinterpret_cast<HMENU>(INT_PTR{kKeyForwarderId}), instance,
                                nullptr);
  if (button) SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DummyBtnProc));
  return button;
}

LRESULT CALLBACK DummyBtnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"DummyBtnProc:\t");
  if (message == WM_KEYDOWN || message == WM_KEYUP) return SendMessageW(GetParent(hwnd), message, wParam, lParam);
  // The procedure this one replaced is the button class's own, so it is
  // found there rather than kept in a global.
  const auto previous = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
  return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}
