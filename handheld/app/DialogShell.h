#pragma once
// What every full-screen dialog of the study program does with the shell:
// start full screen with the input panel down and its own soft-key bar,
// follow the work area when the screen turns, and keep the keyboard focus
// inside itself.

#include <windows.h>

#include <string>

namespace dialogshell {

// Sizes the dialog to full screen with the input panel down and creates its
// soft-key bar `barId`; false when the shell refuses (the dialog should end
// with 40056 then).
bool InitFullScreen(HWND dialog, UINT barId, HINSTANCE instance);

// The work area above the soft-key bar, in the dialog's (desktop) coordinates.
RECT GetWorkAreaRect();
// Moves and sizes the dialog to that area, repainting.
void FitToWorkArea(HWND dialog);

// A settings change whose code has any of the bits 0x2F set (the work area
// changed): the dialog is fitted; true when handled.
bool OnSettingChange(HWND dialog, WPARAM code);

// On a paint: when the focus is neither the dialog nor one of its children,
// it goes to `target`.
void KeepFocusInside(HWND dialog, HWND target);

// The string `id` of the module, at most `capacity` characters ("" when absent).
std::wstring LoadText(HINSTANCE instance, UINT id, size_t capacity = 512);

}  // namespace dialogshell
