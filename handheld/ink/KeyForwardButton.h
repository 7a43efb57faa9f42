#pragma once
// The key-forwarding button: an invisible push button ("Dummy", control 1071,
// 1 x 1 at (-50, -50)) that holds the keyboard focus for the main window and
// passes every key press and release on to it.

#include <windows.h>

constexpr int kKeyForwarderId = 1071;

// Creates the button as a child of `parent` and routes it through DummyBtnProc.
HWND CreateKeyForwardButton(HWND parent, HINSTANCE instance);

// Key-down and key-up go to the parent with the same parameters and the
// parent's answer is returned; everything else goes to the standard button.
LRESULT CALLBACK DummyBtnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
