#pragma once
// Drives a modal dialog of the study program from inside a window test: once
// the dialog is on screen, `onDialog` runs from the dialog's own message loop
// and must end it, as a person would.

#include <windows.h>

#include <functional>

namespace sessiontest {

class DialogTestDriver {
 public:
  explicit DialogTestDriver(std::function<void(HWND)> onDialog) : onDialog_(std::move(onDialog)) {
    Current() = this;
    hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~DialogTestDriver() {
    if (hook_) UnhookWindowsHookEx(hook_);
    Current() = nullptr;
  }
  DialogTestDriver(const DialogTestDriver&) = delete;
  DialogTestDriver& operator=(const DialogTestDriver&) = delete;
  int DialogsSeen() const { return seen_; }

 private:
  static DialogTestDriver*& Current() {
    static DialogTestDriver* driver = nullptr;
    return driver;
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    DialogTestDriver* self = Current();
    if (self && code == HCBT_ACTIVATE) {
      HWND window = reinterpret_cast<HWND>(wParam);
      wchar_t name[16] = L"";
      GetClassNameW(window, name, 16);
      if (!wcscmp(name, L"#32770") && window != self->pending_) {
        self->pending_ = window;
        ++self->seen_;
        SetTimer(nullptr, 0, 1, OnTimer);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    DialogTestDriver* self = Current();
    if (self && IsWindow(self->pending_) && !IsWindowVisible(self->pending_)) return;
    KillTimer(nullptr, id);
    if (self && IsWindow(self->pending_)) {
      RedrawWindow(self->pending_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      self->onDialog_(self->pending_);
    }
  }

  std::function<void(HWND)> onDialog_;
  HHOOK hook_ = nullptr;
  HWND pending_ = nullptr;
  int seen_ = 0;
};

// What a dialog's own loop does with the messages waiting for it.
inline void PumpDialog(HWND dialog) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A key pressed and released on the window with the focus, through the loop.
inline void PressKey(HWND dialog, UINT key) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, key, 0x00000001);
  PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
  PumpDialog(dialog);
}

// A soft key's command to the dialog.
inline void Command(HWND dialog, WORD command) { SendMessageW(dialog, WM_COMMAND, command, 0); }

}  // namespace sessiontest
