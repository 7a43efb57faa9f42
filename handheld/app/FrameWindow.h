#pragma once
// The frame: the study program's top-level window, whose only child is the
// main window object. Its class name and caption are the program title.

#include <windows.h>

namespace brushmark {

// Application message 0x8000 and its two uses.
constexpr UINT kFrameMessage = 0x8000;
constexpr WPARAM kFrameOpenPath = 1039;  // lParam: the lesson path (same process)
constexpr WPARAM kFrameShowTips = 1047;

constexpr DWORD kFrameStyle = 0x12800000;  // visible, clip children, thin border

LRESULT CALLBACK BMKMain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the frame class (title as class name, the program icon,
// `background` as its brush); false when the platform refuses.
bool RegisterFrameClass(HINSTANCE instance, const wchar_t* title, HBRUSH background);

// Creates the frame on the device screen; `commandLine` is the creation
// parameter (the lesson to open, may be empty). Null on failure.
HWND CreateFrame(HINSTANCE instance, const wchar_t* title, const wchar_t* commandLine);

}  // namespace brushmark
