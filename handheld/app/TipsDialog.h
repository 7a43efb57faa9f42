#pragma once
// The Tips dialog (129): one of the eight tips (strings 130 to 137) on a
// paper pattern, Next for the following one, and a box to stop showing them
// at start-up. It moves the settings' tip number on by one on every OK and
// Next and clears the tips setting when the box is ticked.

#include <windows.h>

#include "handheld/app/Settings.h"

constexpr int kTipCount = 8;

// 1 for OK, 40056 when the shell refused the dialog.
INT_PTR RunTipsDialog(HWND owner, HINSTANCE instance, brushmark::StudySettings* settings);

INT_PTR CALLBACK TipsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
