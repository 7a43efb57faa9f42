#pragma once
// What an X display really shows, for the tests that run under Wine's X11
// driver: the frame buffer that Xvfb keeps in a file (-fbdir), named by
// BM_X11_FRAMEBUFFER as a Windows path. Copies through the screen DC are not
// used: they read the root window, where a window lying inside another one
// comes back black.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/wintest/WindowCapture.h"

namespace wintest {

// True when the tests run on an X display whose frame buffer can be read.
bool OnXDisplay();

// Lets the X11 driver copy what was painted to the display: it does so
// while the thread waits for messages, not while it sleeps. Dispatches none.
void WaitForDisplay(DWORD milliseconds = 300);

// The pixels of a screen rectangle as the display shows them; empty when
// there is no frame buffer or the rectangle leaves the screen.
WindowPixels CaptureScreen(const RECT& screen);

// The same for a window's client area.
WindowPixels CaptureScreenClient(HWND window);
RECT ScreenClientRect(HWND window);

// Captures `screen` until `ready` accepts what it shows or `timeout` ends
// (a loaded machine copies to the display late); the last capture.
WindowPixels CaptureScreenWhen(const RECT& screen, const std::function<bool(const WindowPixels&)>& ready,
                               DWORD timeout = 3000);

// Reads an XWD image (the frame buffer file's format) of 24 or 32 bits per
// pixel; empty on a malformed one.
WindowPixels ReadXwd(const std::vector<uint8_t>& bytes);

// Rows and columns that hold ink: pixels whose colour channels sum below
// `threshold`, which takes in the grey edges of smoothed glyphs.
struct InkExtent {
  int top = -1, bottom = -1;  // first and last row with ink, -1 for none
  int runs = 0;               // runs of ink parted by `gap` or more blank columns
};
// Three blank columns part words; an edit control sets the letters of a
// small font up to two apart.
InkExtent MeasureInk(const WindowPixels& image, int gap = 3, int threshold = 600);

}  // namespace wintest
