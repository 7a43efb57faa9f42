/*
 * Runs the Tips dialog over the study settings. RunTipsDialog puts the settings and instance in
 * file-level globals that the dialog procedure reads. On start the procedure loads the paper
 * bitmap and its pattern brush, shows the tip chosen by the settings' tip number, and lays out the
 * controls whenever the dialog moves or is resized. Next and OK both move the tip number on by
 * one, and OK also clears the tips setting when the box is ticked. The brush lives from
 * WM_INITDIALOG to WM_DESTROY; while it is missing, the colour handlers leave painting to the
 * system colours.
 */
#include "handheld/app/TipsDialog.h"

#include <utility>

#include "handheld/app/DialogShell.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace {

brushmark::StudySettings* g_settings = nullptr;
HINSTANCE g_instance = nullptr;
// The paper pattern of the dialog and its bitmap, from start to end.
win32::ScopedBitmap g_paper;
win32::ScopedBrush g_paperBrush;

constexpr size_t kTextLength = 350;

// A tip number read from the registry may be anything; the tips are 0 to 7.
int TipIndex(int tipnum) { return ((tipnum % kTipCount) + kTipCount) % kTipCount; }

void ShowTip(HWND dialog) {
  // Tip strings are consecutive resources from IDS_TIP_FIRST, so a stored tipnum of -3 shows
  // IDS_TIP_FIRST + 5 and 11 shows IDS_TIP_FIRST + 3.
  const std::wstring tip = dialogshell::LoadText(g_instance, IDS_TIP_FIRST + TipIndex(g_settings->tipnum), kTextLength);
  SetDlgItemTextW(dialog, IDC_TIPS_TEXT, tip.c_str());
  // A start position of -1 drops any selection the edit control would otherwise show over the new
  // text.
  SendDlgItemMessageW(dialog, IDC_TIPS_TEXT, EM_SETSEL, static_cast<WPARAM>(-1), 0);
}

// Normalising before adding one keeps the stored number within 0 to 7, even when the registry held
// a negative or large value.
void NextTip() { g_settings->tipnum = (TipIndex(g_settings->tipnum) + 1) % kTipCount; }

BOOL OnInit(HWND dialog) {
  if (!g_settings) return FALSE;
  if (!dialogshell::InitFullScreen(dialog, IDB_BAR_TIPS, g_instance)) {
    EndDialog(dialog, IDM_CANCEL);
    return FALSE;
  }
  g_paper.Reset(static_cast<HBITMAP>(LoadImageW(g_instance, MAKEINTRESOURCEW(IDB_TIPS_PAPER), IMAGE_BITMAP, 0, 0, 0)));
  g_paperBrush.Reset(g_paper ? CreatePatternBrush(g_paper.Get()) : nullptr);
  ShowTip(dialog);
  const std::wstring label = dialogshell::LoadText(g_instance, IDS_DONT_SHOW_TIPS, kTextLength);
  SetDlgItemTextW(dialog, IDC_TIPS_LABEL, label.c_str());
  SendDlgItemMessageW(dialog, IDC_TIPS_LABEL, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  return TRUE;
}

void Layout(HWND dialog) {
  // Eight pixels is the row height used when the dialog font's metrics can't be read.
  int c = 8;
  {
    // The inner scope gives back the window DC and the old font before any control is moved.
    win32::ScopedWindowDC dc(dialog);
    win32::ScopedSelect font(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc.Get(), &metrics)) c = metrics.tmHeight;
  }
  RECT client{};
  GetClientRect(dialog, &client);
  const int w = client.right, h = client.bottom;
  // With a 240 by 268 client and a 16-pixel font, the text is placed at (2,2) and sized 236 by
  // 246. The box is a 16-pixel square at (2,250), and the label sits at (20,250), 218 wide,
  // leaving 2-pixel margins.
  MoveWindow(GetDlgItem(dialog, IDC_TIPS_TEXT), 2, 2, w - 4, h - c - 6, TRUE);
  MoveWindow(GetDlgItem(dialog, IDC_TIPS_DONT_SHOW), 2, h - c - 2, c, c, TRUE);
  MoveWindow(GetDlgItem(dialog, IDC_TIPS_LABEL), c + 4, h - c - 2, w - c - 6, c, TRUE);
}

// The paper runs on across the text controls as if they were holes in it.
INT_PTR OnColour(HWND dialog, HDC dc, HWND control, bool textControl) {
  // Returning FALSE before the brush exists lets the default colours apply.
  if (!g_paperBrush) return FALSE;
  SetBkMode(dc, TRANSPARENT);
  if (textControl) {
    RECT d{}, c{};
    GetWindowRect(dialog, &d);
    GetWindowRect(control, &c);
    // Shifting the origin by the control's offset from the dialog keeps the pattern in step with
    // the dialog's own origin of (-3,-3). For example, a control 2 pixels right of and below the
    // dialog's corner gets (-5,-5).
    SetBrushOrgEx(dc, d.left - c.left - 3, d.top - c.top - 3, nullptr);
  } else if (control == dialog) {
    SetBrushOrgEx(dc, -3, -3, nullptr);
  }
  return reinterpret_cast<INT_PTR>(g_paperBrush.Get());
}

}  // namespace

INT_PTR RunTipsDialog(HWND owner, HINSTANCE instance, brushmark::StudySettings* settings) {
  // A dialog run from inside another one (a command that reached the
  // program while it was open) hands the pointers back when it ends.
  brushmark::StudySettings* const outerSettings = std::exchange(g_settings, settings);
  const HINSTANCE outerInstance = std::exchange(g_instance, instance);
  const INT_PTR result =
      pocketpc::DeviceDialogBox(instance, IDD_TIPS, owner, TipsDlgProc, reinterpret_cast<LPARAM>(settings));
  g_settings = outerSettings;
  g_instance = outerInstance;
  return result;
}

INT_PTR CALLBACK TipsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"TipsDlgProc:\t");
  switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // Layout runs only when the position or the size changed, not on a pure z-order or show
      // change.
      if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) Layout(dialog);
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDM_TIPS_NEXT:
          NextTip();
          ShowTip(dialog);
          return TRUE;
        case IDM_TIPS_OK:
          // Advancing on OK as well means the next start-up shows the following tip.
          if (IsDlgButtonChecked(dialog, IDC_TIPS_DONT_SHOW) == BST_CHECKED) g_settings->tips = 0;
          NextTip();
          EndDialog(dialog, 1);
          return TRUE;
        default: return FALSE;
      }
    case WM_SETTINGCHANGE: return dialogshell::OnSettingChange(dialog, wParam);
    case WM_PAINT: dialogshell::KeepFocusInside(dialog, dialog); return FALSE;
    case WM_CTLCOLORDLG: return OnColour(dialog, reinterpret_cast<HDC>(wParam), dialog, false);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      HWND control = reinterpret_cast<HWND>(lParam);
      const int id = GetDlgCtrlID(control);
      return OnColour(dialog, reinterpret_cast<HDC>(wParam), control, id == IDC_TIPS_TEXT || id == IDC_TIPS_LABEL);
    }
    case WM_DESTROY:
      // The brush is deleted before the bitmap it was made from, and both are left empty for the
      // next run.
      g_paperBrush.Reset();
      g_paper.Reset();
      return FALSE;
    default: return FALSE;
  }
}
