#include "handheld/app/AboutDialog.h"

#include "handheld/app/DialogShell.h"
#include "handheld/app/Program.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace brushmark {

namespace {

void OnInit(HWND hwnd) {
  if (!dialogshell::InitFullScreen(hwnd, IDB_BAR_OK, ProgramInstance())) EndDialog(hwnd, IDM_CANCEL);
}

// The emblem that the template's picture control loaded belongs to the
// dialog: the control does not free it.
void FreeEmblem(HWND hwnd) {
  HGDIOBJ emblem = reinterpret_cast<HGDIOBJ>(
      SendDlgItemMessageW(hwnd, IDC_ABOUT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, 0));
  if (emblem) DeleteObject(emblem);
}

}  // namespace

INT_PTR ShowAboutDialog(HWND owner) {
  return pocketpc::DeviceDialogBox(ProgramInstance(), IDD_ABOUT, owner, AboutDlgProc, 0);
}

INT_PTR CALLBACK AboutDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  pocketpc::DebugOutput(L"AboutDlgProc:\t");
  switch (message) {
    case WM_INITDIALOG:
      OnInit(hwnd);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:
        case IDM_OK:
        case IDM_CANCEL:
          EndDialog(hwnd, 1);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_SETTINGCHANGE:
      // The screen turned: the dialog takes the new work area above the bar.
      return dialogshell::OnSettingChange(hwnd, wParam);
    case WM_PAINT:
      dialogshell::KeepFocusInside(hwnd, hwnd);
      return FALSE;
    case WM_DESTROY:
      FreeEmblem(hwnd);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace brushmark
