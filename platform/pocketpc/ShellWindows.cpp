#include "platform/pocketpc/ShellWindows.h"

#include <commctrl.h>

#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/MenuBar.h"

namespace pocketpc {

namespace {

constexpr wchar_t kFullScreenProperty[] = L"PocketPCFullScreen";
constexpr int kInputPanelHeight = 80;  // where the panel would rise, above the bars

constexpr UINT_PTR kDialogSubclass = 0x4252;  // tags our subclass of full-screen dialogs

// A full-screen dialog names itself in the navigation bar while it is in
// front: every change of its caption or visibility asks the bar again.
LRESULT CALLBACK DialogSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, DialogSubclass, kDialogSubclass);
    RemovePropW(hwnd, kFullScreenProperty);
  }
  if (message == WM_SETTEXT || message == WM_SHOWWINDOW || message == WM_NCDESTROY) RefreshNavigationBar();
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool IsChildWindow(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

// Device windows take device coordinates; dialogs over the host take the
// desktop's.
void FitToFullScreen(HWND hwnd) {
  RECT r = FullScreenDeviceRect();
  if (!IsDeviceWindow(hwnd)) r = DeviceToDesktop(r);
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

bool ShellInitWindow(const ShellInitRecord* record) {
  if (!record || !(record->mask & kInitFlagsValid) || !IsWindow(record->window)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  HWND hwnd = record->window;
  if (IsChildWindow(hwnd) && !IsDeviceWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);  // only top-level windows fill the screen
    return false;
  }
  if (record->flags & kInitFullScreen) {
    SetPropW(hwnd, kFullScreenProperty, reinterpret_cast<HANDLE>(1));
    FitToFullScreen(hwnd);
    if (!IsDeviceWindow(hwnd)) {
      SetWindowSubclass(hwnd, DialogSubclass, kDialogSubclass, 0);
      RefreshNavigationBar();
    }
  }
  // kInitInputPanelDown: the panel never rises on the desktop.
  return true;
}

bool ShellInitFullScreen(HWND window) {
  ShellInitRecord init;
  init.mask = kInitFlagsValid;
  init.window = window;
  init.flags = kInitFullScreen | kInitInputPanelDown;
  return ShellInitWindow(&init);
}

bool IsFullScreenWindow(HWND window) { return window && GetPropW(window, kFullScreenProperty) != nullptr; }

BOOL HandleSettingChange(HWND hwnd, WPARAM, LPARAM, ShellActivationRecord*) {
  if (!IsWindow(hwnd) || !GetPropW(hwnd, kFullScreenProperty)) return FALSE;
  FitToFullScreen(hwnd);
  return TRUE;
}

bool GetInputPanelInfo(InputPanelInfo* info) {
  if (!info) return false;
  const ScreenSize s = GetScreenSize();
  const int barTop = s.height - SoftKeyBarHeight();
  info->up = false;
  info->panel = DeviceToDesktop(RECT{0, barTop - kInputPanelHeight * ScreenScale(), s.width, barTop});
  info->visibleDesktop = DeviceToDesktop(RECT{0, NavigationBarHeight(), s.width, barTop});
  return true;
}

}  // namespace pocketpc
