#pragma once
// Shelfload: the user ticks lesson sets in dialog 130 and presses Install;
// each ticked set's .ini in the current directory goes to the application
// manager, one after the other.

#include <windows.h>

// Dialog procedure of dialog 130: Cancel, Escape and the close box end it.
INT_PTR CALLBACK DicDialogProc(HWND hwndDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The whole program: dialog, then the hand-off when Install was pressed.
// `instance` holds dialog 130. Returns 0.
int ShelfloadMain(HINSTANCE instance);
