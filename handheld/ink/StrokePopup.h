#pragma once
// The stroke popup (dialog 107): a 58 x 58 box under the top of the owner in
// which a character's strokes are drawn step by step; it closes as soon as
// the drawing is done.

#include <windows.h>

#include "handheld/ink/AnimationPacer.h"
#include "platform/fileio/CoreFile.h"

struct StrokePopupRequest {
  fileio::CoreFile* data = nullptr;  // open at the record; the popup reads it and closes the file
  bool large = false;                // an "lgstrokes.dat" record, else a "strokes.dat" trail
  int step = 0;                      // milliseconds per point
  CAnimationPacer* pacer = nullptr;
};

constexpr int kStrokePopupSize = 58;
constexpr int kStrokePopupDrop = 48;   // below the owner's top edge
constexpr int kStrokePopupMargin = 5;  // the drawing box is (5, 5) - (53, 53)
constexpr wchar_t kStrokeWinClass[] = L"StrokeWin";

// Runs the popup modally over `owner` (the screen when null).
void ShowStrokePopup(HINSTANCE instance, HWND owner, StrokePopupRequest& request);

INT_PTR CALLBACK StrokeWinDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
