#include "handheld/app/AboutDialog.h"

#include "handheld/app/Program.h"
#include "handheld/res/resource.h"
#include "handheld/text/EUCTextDlg.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/pocketpc/ShellWindows.h"

namespace brushmark {

namespace {

constexpr WPARAM kWorkAreaChanges = 0x2F;

void OnInit(HWND hwnd) {
  if (!pocketpc::ShellInitFullScreen(hwnd)) {
    EndDialog(hwnd, IDM_CANCEL);
    return;
  }
  pocketpc::MenuBarRequest bar;
  bar.owner = hwnd;
  bar.instance = ProgramInstance();
  bar.barId = IDB_BAR_OK;
  pocketpc::CreateMenuBar(&bar);
}

}  // namespace

INT_PTR ShowAboutDialog(HWND owner) {
  return DialogBoxParamW(ProgramInstance(), MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutDlgProc, 0);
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
      if (!(wParam & kWorkAreaChanges)) return FALSE;
      // The screen turned: the dialog takes the new work area above the bar.
      FitDialogToWorkArea(hwnd);
      return TRUE;
    case WM_PAINT: {
      HWND focus = GetFocus();
      if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace brushmark
