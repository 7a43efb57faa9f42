#pragma once
// Plain message boxes with a fixed caption.

#include <windows.h>

namespace classlib {

// `owner` may be null for a box without an owner window. Returns the button pressed.
int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

}  // namespace classlib
