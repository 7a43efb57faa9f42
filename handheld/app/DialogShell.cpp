#include "handheld/app/DialogShell.h"

#include <vector>

#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/pocketpc/ShellWindows.h"

namespace dialogshell {

bool InitFullScreen(HWND dialog, UINT barId, HINSTANCE instance) {
  // The handheld's full-screen dialogs have no frame: the client is the screen.
  SetWindowLongW(dialog, GWL_STYLE, GetWindowLongW(dialog, GWL_STYLE) & ~(WS_BORDER | WS_DLGFRAME | WS_THICKFRAME));
  SetWindowLongW(dialog, GWL_EXSTYLE,
                 GetWindowLongW(dialog, GWL_EXSTYLE) & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE));
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  if (!pocketpc::ShellInitFullScreen(dialog)) return false;
  pocketpc::MenuBarRequest bar;
  bar.owner = dialog;
  bar.instance = instance;
  bar.barId = barId;
  if (pocketpc::CreateMenuBar(&bar)) ShowWindow(bar.bar, SW_SHOW);
  return true;
}

RECT GetWorkAreaRect() { return pocketpc::DeviceToDesktop(pocketpc::FullScreenDeviceRect()); }

void FitToWorkArea(HWND dialog) {
  const RECT r = GetWorkAreaRect();
  MoveWindow(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

bool OnSettingChange(HWND dialog, WPARAM code) {
  if (!(code & 0x2F)) return false;
  FitToWorkArea(dialog);
  return true;
}

void KeepFocusInside(HWND dialog, HWND target) {
  HWND focus = GetFocus();
  if (focus != dialog && !IsChild(dialog, focus)) SetFocus(target);
}

std::wstring LoadText(HINSTANCE instance, UINT id, size_t capacity) {
  std::vector<wchar_t> buffer(capacity + 1, L'\0');
  LoadStringW(instance, id, buffer.data(), static_cast<int>(capacity));
  return buffer.data();
}

}  // namespace dialogshell
