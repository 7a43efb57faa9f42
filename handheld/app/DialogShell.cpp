/*
 * Gives the study program's dialogs a frameless, full-screen shape on the handheld shell.
 * InitFullScreen strips the frame, asks the shell for full screen, fits the dialog to the work
 * area and adds its soft-key bar; OnSettingChange fits it again when the work area changes.
 * GetDialogWorkArea supplies the rectangle that both use: the work area less a menu and a dialog
 * frame at the bottom.
 */
#include "handheld/app/DialogShell.h"

#include <vector>

#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/pocketpc/ShellWindows.h"

namespace dialogshell {

namespace {

// The handheld's full-screen dialogs have neither frame nor caption bar (a
// caption strip that the dialog does not paint would show the card behind).
void DropFrame(HWND dialog) {
  SetWindowLongW(dialog, GWL_STYLE,
                 GetWindowLongW(dialog, GWL_STYLE) & ~(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
  SetWindowLongW(dialog, GWL_EXSTYLE,
                 GetWindowLongW(dialog, GWL_EXSTYLE) & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE));
  // Changed frame styles take effect only once SWP_FRAMECHANGED makes the window recompute its
  // frame; the other flags keep position, size, order and activation as they are.
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

bool InitFullScreen(HWND dialog, UINT barId, HINSTANCE instance, HWND* bar) {
  // Cleared first so that every early return leaves the caller a null bar.
  if (bar) *bar = nullptr;
  DropFrame(dialog);
  if (!pocketpc::ShellInitFullScreen(dialog)) return false;
  FitDialogToWorkArea(dialog);
  pocketpc::MenuBarRequest request;
  request.owner = dialog;
  request.instance = instance;
  request.barId = barId;
  // A missing soft-key bar does not fail the dialog; bar stays null.
  if (!pocketpc::CreateMenuBar(&request)) return true;
  ShowWindow(request.bar, SW_SHOW);
  if (bar) *bar = request.bar;
  return true;
}

bool OnSettingChange(HWND dialog, WPARAM code) {
  if (!(code & pocketpc::kWorkAreaChanges)) return false;
  FitDialogToWorkArea(dialog);
  return true;
}

void KeepFocusInside(HWND dialog, HWND target) {
  HWND focus = GetFocus();
  // IsChild is false for a null focus too, so a dialog with no focus at all also hands it to
  // target.
  if (focus != dialog && !IsChild(dialog, focus)) SetFocus(target);
}

std::wstring LoadText(HINSTANCE instance, UINT id, size_t capacity) {
  // Zero-filled to one past capacity, so the text is terminated, and comes back as "" when the
  // string is absent.
  std::vector<wchar_t> buffer(capacity + 1, L'\0');
  LoadStringW(instance, id, buffer.data(), static_cast<int>(capacity));
  return buffer.data();
}

}  // namespace dialogshell

BOOL GetDialogWorkArea(HWND, RECT* rect) {
  if (!rect) return FALSE;
  const RECT area = pocketpc::GetWorkArea();
  // An empty or inverted area counts as one the platform cannot report.
  if (area.right <= area.left || area.bottom <= area.top) return FALSE;
  *rect = area;
  // With a work area bottom of 320, a menu height of 26 and a frame height of 3, the bottom
  // becomes 291.
  rect->bottom -= pocketpc::SystemMetric(SM_CYMENU) + pocketpc::SystemMetric(SM_CYDLGFRAME);
  return TRUE;
}

void FitDialogToWorkArea(HWND window) {
  RECT area;
  if (!GetDialogWorkArea(window, &area)) return;
  MoveWindow(window, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}
