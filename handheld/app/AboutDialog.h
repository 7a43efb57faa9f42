#pragma once
// The About dialog (109): the program's emblem (picture 1064), its name,
// version and maker, full screen with bar 146 (OK and a blank key).

#include <windows.h>

namespace brushmark {

// Runs the dialog modally over `owner`; its result (1 when closed, 40056
// when the shell refused the full screen).
INT_PTR ShowAboutDialog(HWND owner);

INT_PTR CALLBACK AboutDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace brushmark
