#pragma once
// What every full-screen dialog of the study program (message box, full
// text, Options, Tips, Open Lessons, About) does with the shell: start
// frameless and full screen with the input panel down and its own soft-key
// bar, follow the work area when the screen turns, and keep the keyboard
// focus inside itself.

#include <windows.h>

#include <string>

namespace dialogshell {

// Drops the dialog's frame and caption bar (the client is the screen), asks
// the shell for full screen with the input panel down, fits the dialog to
// the work area and creates and shows its soft-key bar `barId`. False when
// the shell refuses (the dialog should end then). `bar` receives the bar,
// null (with the last error set) when it could not be made.
bool InitFullScreen(HWND dialog, UINT barId, HINSTANCE instance, HWND* bar = nullptr);

// A settings change whose code has any of the work-area bits: the dialog is
// fitted; true when handled.
bool OnSettingChange(HWND dialog, WPARAM code);

// On a paint: when the focus is neither the dialog nor one of its children,
// it goes to `target`.
void KeepFocusInside(HWND dialog, HWND target);

// The string `id` of the module, at most `capacity` characters ("" when absent).
std::wstring LoadText(HINSTANCE instance, UINT id, size_t capacity = 512);

}  // namespace dialogshell

// The work area of the screen above the soft-key bar (a menu's height and a
// dialog frame's height less, in the device's metrics); false when the
// platform cannot report it.
BOOL GetDialogWorkArea(HWND window, RECT* rect);
// Moves and sizes a dialog to GetDialogWorkArea, repainting.
void FitDialogToWorkArea(HWND window);
