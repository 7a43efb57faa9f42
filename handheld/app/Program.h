#pragma once
// Process-wide values of the study program, each set once at start-up and
// read by the windows and dialogs: the module instance whose resources they
// load, the frame window, the program title and the one main window object.

#include <windows.h>

#include <string>

class CBrushmark;

namespace brushmark {

// The module instance used for every resource; the running module until set.
HINSTANCE ProgramInstance();
void SetProgramInstance(HINSTANCE instance);

HWND FrameWindow();
void SetFrameWindow(HWND frame);

// The one main window object (null before the frame's creation and after
// teardown).
CBrushmark* MainObject();
void SetMainObject(CBrushmark* main);

// String `id` of the program's string table, cut to `maxChars - 1`
// characters like a load into a buffer of that size; "" when it is missing.
std::wstring LoadResString(UINT id, size_t maxChars = 350);

}  // namespace brushmark
