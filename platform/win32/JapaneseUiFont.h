#pragma once
// A font for desktop windows that show Japanese: the desktop's Japanese UI
// font where it has one, else whatever face holds the Shift-JIS character
// set. The dialog font has no kanji, and the fallback draws them too small.

#include <windows.h>

#include "platform/win32/ScopedHandles.h"

namespace win32 {

// True when a family of that name can be selected on `dc`.
inline bool HasFontFamily(HDC dc, const wchar_t* name) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, name, LF_FACESIZE);
  bool found = false;
  EnumFontFamiliesExW(
      dc, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// The Japanese UI font at `points` on the screen of `window`. At 12 points
// a kanji is about 15 pixels high at 96 dpi, well above the Latin letters of
// the 8-point dialog font beside it.
inline HFONT CreateJapaneseUiFont(HWND window, int points = 12) {
  static const wchar_t* const kFaces[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"MS PGothic"};
  ScopedWindowDC dc(window);
  LOGFONTW font{};
  font.lfHeight = -MulDiv(points, GetDeviceCaps(dc.Get(), LOGPIXELSY), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  for (const wchar_t* face : kFaces) {
    if (HasFontFamily(dc.Get(), face)) {
      lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
      break;
    }
  }
  return CreateFontIndirectW(&font);
}

}  // namespace win32
