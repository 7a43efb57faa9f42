#pragma once
// Test helpers that read back what a window shows: its pixels, and an image
// file under the build tree so that a person can look at the screen.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wintest {

// A copy of a window's pixels, top row first, as colour words 0x00BBGGRR.
struct WindowPixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  bool Empty() const { return pixels.empty(); }
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Copies the client area (or the whole window) through a memory DC.
WindowPixels CaptureWindow(HWND hwnd, bool wholeWindow = false);

// Writes pixels as an RGB PNG file; false when the file cannot be written.
bool SavePngFile(const WindowPixels& image, const std::wstring& path);

// Saves the whole window as "<folder>\<name>.png", where the folder is
// BM_SCREENSHOT_DIR or else "screenshots" in the working directory (the
// build tree under the test runners). Returns the file's path, or "" on
// failure.
std::wstring SaveWindowImage(HWND hwnd, const std::wstring& name);

}  // namespace wintest
