#include "desktop/installer/Shelfload.h"

#include "desktop/installer/AppManagerHandOff.h"
#include "desktop/installer/LessonSetDialog.h"
#include "desktop/installer/resource.h"

INT_PTR CALLBACK DicDialogProc(HWND hwndDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  return installer::HandleLessonSetDialogMessage(hwndDlg, message, wParam, lParam,
                                                 installer::CancelCommand::kEndsDialog);
}

int ShelfloadMain(HINSTANCE instance) {
  INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SHELFLOAD), nullptr, DicDialogProc, 0);
  if (result == IDOK) {
    const std::wstring folder = installer::CurrentDirectoryWithBackslash();
    installer::InstallFlashcards(g_cards2install, folder.c_str());
  }
  return 0;
}
