#include "handheld/app/OptionsDialog.h"

#include <utility>

#include "handheld/app/DialogShell.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace {

// The settings being edited, while the dialog is open.
brushmark::StudySettings* g_settings = nullptr;
HINSTANCE g_instance = nullptr;

constexpr int kFirstMode = 0x78;  // Normal; the list holds the four modes in order
constexpr int kModeCount = 4;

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

BOOL OnInit(HWND dialog) {
  if (!g_settings) return FALSE;
  if (!dialogshell::InitFullScreen(dialog, IDB_BAR_OK_CANCEL, g_instance)) {
    EndDialog(dialog, IDM_CANCEL);
    return FALSE;
  }
  HWND modes = GetDlgItem(dialog, IDC_OPT_MODE);
  for (int i = 0; i < kModeCount; ++i) {
    const std::wstring name = dialogshell::LoadText(g_instance, IDS_MODE_NORMAL + i, 50);
    SendMessageW(modes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SendMessageW(modes, CB_SETCURSEL, g_settings->mode - kFirstMode, 0);
  for (const Box& box : kBoxes) {
    CheckDlgButton(dialog, box.control, g_settings->*box.setting ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

void OnOK(HWND dialog) {
  for (const Box& box : kBoxes) {
    g_settings->*box.setting = IsDlgButtonChecked(dialog, box.control) == BST_CHECKED ? 1 : 0;
  }
  // A list with no item chosen keeps the mode as it was.
  const LRESULT item = SendDlgItemMessageW(dialog, IDC_OPT_MODE, CB_GETCURSEL, 0, 0);
  if (item >= 0 && item < kModeCount) g_settings->mode = kFirstMode + static_cast<int>(item);
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR RunOptionsDialog(HWND owner, HINSTANCE instance, brushmark::StudySettings* settings) {
  // A dialog run from inside another one (a command that reached the
  // program while it was open) hands the pointers back when it ends.
  brushmark::StudySettings* const outerSettings = std::exchange(g_settings, settings);
  const HINSTANCE outerInstance = std::exchange(g_instance, instance);
  const INT_PTR result =
      pocketpc::DeviceDialogBox(instance, IDD_OPTIONS, owner, PrefDlgProc, reinterpret_cast<LPARAM>(settings));
  g_settings = outerSettings;
  g_instance = outerInstance;
  return result;
}

INT_PTR CALLBACK PrefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  pocketpc::DebugOutput(L"PrefDlgProc:\t");
  switch (message) {
    case WM_INITDIALOG: return OnInit(dialog);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDM_OK: OnOK(dialog); return TRUE;
        case IDCANCEL:
        case IDM_CANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_SETTINGCHANGE: return dialogshell::OnSettingChange(dialog, wParam);
    case WM_PAINT: dialogshell::KeepFocusInside(dialog, GetDlgItem(dialog, IDC_OPT_MODE)); return FALSE;
    default: return FALSE;
  }
}
