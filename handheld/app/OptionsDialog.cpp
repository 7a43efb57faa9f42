/*
 * Runs the Options dialog over a `StudySettings` the caller owns. `RunOptionsDialog` parks the
 * settings and module instance in file globals while the dialog runs, then puts back whatever an
 * enclosing run had there. `PrefDlgProc` and its helpers read those globals instead of the
 * dialog's init parameter. `OnInit` fills the mode list, the check boxes (through the `kBoxes`
 * table) and the spaced-mode controls. `OnOK` copies all of them back and ends with 1; either
 * cancel command ends with 0 and writes nothing.
 */
#include "handheld/app/OptionsDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "handheld/app/DialogShell.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace {

// The settings being edited, while the dialog is open.
brushmark::StudySettings* g_settings = nullptr;
// Module whose string table supplies the mode names; like `g_settings`, it is set only while
// `RunOptionsDialog` is running.
HINSTANCE g_instance = nullptr;


// Pairs a check-box control with the int member of `StudySettings` it shows, so `OnInit` and
// `OnOK` both walk one table: a new row is shown and saved with no other change.
struct Box {
  int control;
  int brushmark::StudySettings::*setting;
};
constexpr Box kBoxes[] = {
    {IDC_OPT_MEANING, &brushmark::StudySettings::meaning},     {IDC_OPT_READING, &brushmark::StudySettings::reading},
    {IDC_OPT_KANJI, &brushmark::StudySettings::kanji},         {IDC_OPT_RANDOM, &brushmark::StudySettings::random},
    {IDC_OPT_LGSTROKES, &brushmark::StudySettings::lgStrokes}, {IDC_OPT_FEEDBACK, &brushmark::StudySettings::feedback},
    {IDC_OPT_TIPS, &brushmark::StudySettings::tips},           {IDC_OPT_CANVAS, &brushmark::StudySettings::draw},
    {IDC_OPT_STRICT, &brushmark::StudySettings::strict},
};

// Spaced mode's retention (a list of 70% to 97%) and new cards a day (a
// number box with arrows).
void InitSpacedControls(HWND dialog) {
  HWND retention = GetDlgItem(dialog, IDC_OPT_RETENTION);
  for (int percent = brushmark::kMinRetention; percent <= brushmark::kMaxRetention; ++percent) {
    const std::wstring item = std::to_wstring(percent) + L"%";
    SendMessageW(retention, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  // The list item index is the retention minus the minimum; with the 70% floor, a retention of 90
  // selects item 20.
  SendMessageW(retention, CB_SETCURSEL, g_settings->retention - brushmark::kMinRetention, 0);
  // `UDM_SETRANGE32` takes the low bound in wParam and the high bound in lParam.
  SendDlgItemMessageW(dialog, IDC_OPT_NEW_SPIN, UDM_SETRANGE32, brushmark::kMinNewPerDay, brushmark::kMaxNewPerDay);
  // At most three digits can be typed into the new-cards box.
  SendDlgItemMessageW(dialog, IDC_OPT_NEW_PER_DAY, EM_LIMITTEXT, 3, 0);
  SetDlgItemInt(dialog, IDC_OPT_NEW_PER_DAY, static_cast<UINT>(g_settings->newPerDay), FALSE);
}

// An empty or unreadable number keeps the setting; one past the range is
// held at its end.
void ReadSpacedControls(HWND dialog) {
  // `CB_GETCURSEL` gives -1 when nothing is chosen, which the range check below turns away.
  const LRESULT retention = SendDlgItemMessageW(dialog, IDC_OPT_RETENTION, CB_GETCURSEL, 0, 0);
  if (retention >= 0 && retention <= brushmark::kMaxRetention - brushmark::kMinRetention)
    g_settings->retention = brushmark::kMinRetention + static_cast<int>(retention);
  BOOL read = FALSE;
  const UINT perDay = GetDlgItemInt(dialog, IDC_OPT_NEW_PER_DAY, &read, FALSE);
  // The upper clamp sends a typed 999 to `kMaxNewPerDay`; only the top of the range is clamped
  // here.
  if (read) g_settings->newPerDay = static_cast<int>(std::min<UINT>(perDay, brushmark::kMaxNewPerDay));
}

BOOL OnInit(HWND dialog) {
  // Reached without `RunOptionsDialog` having set the settings, the dialog opens with nothing
  // filled in.
  if (!g_settings) return FALSE;
  if (!dialogshell::InitFullScreen(dialog, IDB_BAR_OK_CANCEL, g_instance)) {
    // Ending with `IDM_CANCEL` gives the caller a result distinct from both OK (1) and Cancel (0).
    EndDialog(dialog, IDM_CANCEL);
    return FALSE;
  }
  HWND modes = GetDlgItem(dialog, IDC_OPT_MODE);
  for (int i = 0; i < brushmark::kStudyModeCount; ++i) {
    const std::wstring name = dialogshell::LoadText(g_instance, brushmark::StudyModeNameId(i), 50);
    SendMessageW(modes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  // `StudyModeIndex` turns the stored mode code into a list position; for example, 0x7A (Quiz 50)
  // becomes item 2.
  SendMessageW(modes, CB_SETCURSEL, brushmark::StudyModeIndex(g_settings->mode), 0);
  for (const Box& box : kBoxes) {
    // Any non-zero member shows as checked.
    CheckDlgButton(dialog, box.control, g_settings->*box.setting ? BST_CHECKED : BST_UNCHECKED);
  }
  InitSpacedControls(dialog);
  return TRUE;
}

void OnOK(HWND dialog) {
  for (const Box& box : kBoxes) {
    // Flags are written back as exactly 1 or 0, whatever non-zero value they held before.
    g_settings->*box.setting = IsDlgButtonChecked(dialog, box.control) == BST_CHECKED ? 1 : 0;
  }
  // A list with no item chosen keeps the mode as it was.
  const LRESULT item = SendDlgItemMessageW(dialog, IDC_OPT_MODE, CB_GETCURSEL, 0, 0);
  // `StudyModeAt` maps the position back to a code; for example, item 3 (Review) becomes 0x7B.
  if (item >= 0 && item < brushmark::kStudyModeCount) g_settings->mode = brushmark::StudyModeAt(static_cast<int>(item));
  ReadSpacedControls(dialog);
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR RunOptionsDialog(HWND owner, HINSTANCE instance, brushmark::StudySettings* settings) {
  // A dialog run from inside another one (a command that reached the
  // program while it was open) hands the pointers back when it ends.
  brushmark::StudySettings* const outerSettings = std::exchange(g_settings, settings);
  const HINSTANCE outerInstance = std::exchange(g_instance, instance);
  // The arrows of "New a day" are a common control.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_UPDOWN_CLASS};
  // The up-down class has to be registered before the dialog template creates its spin control.
  InitCommonControlsEx(&controls);
  const INT_PTR result =
      pocketpc::DeviceDialogBox(instance, IDD_OPTIONS, owner, PrefDlgProc, reinterpret_cast<LPARAM>(settings));
  // Restored only after the dialog has ended, so an outer Options dialog still open reads and
  // writes its own settings again.
  g_settings = outerSettings;
  g_instance = outerInstance;
  return result;
}

INT_PTR CALLBACK PrefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Every message reaching the procedure is logged, not only the ones handled.
  pocketpc::DebugOutput(L"PrefDlgProc:\t");
  switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDM_OK: OnOK(dialog); return TRUE;
        case IDCANCEL:
        // Escape or close (`IDCANCEL`) and the bar's Cancel end alike with 0, leaving the settings
        // as they were.
        case IDM_CANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_SETTINGCHANGE: return dialogshell::OnSettingChange(dialog, wParam);
    // Returning FALSE leaves the painting itself to the default dialog handling.
    case WM_PAINT: dialogshell::KeepFocusInside(dialog, GetDlgItem(dialog, IDC_OPT_MODE)); return FALSE;
    default: return FALSE;
  }
}
