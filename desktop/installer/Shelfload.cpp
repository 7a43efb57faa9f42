/*
 * Runs the lesson-set dialog with the starting folder as its parameter. Only when the dialog ends
 * with IDOK does it hand the sets collected in g_cards2install over for installation from that
 * folder.
 */
#include "desktop/installer/Shelfload.h"

#include "desktop/installer/AppManagerHandOff.h"
#include "desktop/installer/LessonSetDialog.h"
#include "desktop/installer/resource.h"

INT_PTR CALLBACK DicDialogProc(HWND hwndDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  return installer::HandleLessonSetDialogMessage(hwndDlg, message, wParam, lParam,
                                                 installer::CancelCommand::kEndsDialog);
}

int ShelfloadMain(HINSTANCE instance) {
  // The sets' .ini files and lessons lie in the folder Shelfload starts in.
  const std::wstring folder = installer::CurrentDirectoryWithBackslash();
  // The dialog receives the address of `folder`, which stays alive until DialogBoxParamW returns.
  INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SHELFLOAD), nullptr, DicDialogProc,
                                   reinterpret_cast<LPARAM>(&folder));
  if (result == IDOK) installer::InstallFlashcards(g_cards2install, folder.c_str());
  return 0;
}
