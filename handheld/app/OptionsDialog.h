#pragma once
// The Options dialog (111): the study mode and the option flags of the
// settings, edited in place. The dialog takes the settings the main window
// holds and writes them back only on OK.

#include <windows.h>

#include "handheld/app/Settings.h"

// 1 for OK (the settings hold what the learner chose), 0 for Cancel (they
// are untouched), 40056 when the shell refused the dialog.
INT_PTR RunOptionsDialog(HWND owner, HINSTANCE instance, brushmark::StudySettings* settings);

INT_PTR CALLBACK PrefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
