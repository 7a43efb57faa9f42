#pragma once
// CFlaggedJpnDisplay: the character display of the card rows. Under each
// character a blue cross says it has no stroke-order data and an orange one
// that it has no feedback data; only a character whose flag says it has
// stroke-order data is animated, so codes of another character set that
// collide with keys of the stroke files never play a stranger's strokes.

#include <windows.h>

#include <vector>

#include "handheld/ink/StrokeAnimDisplay.h"

class CFlaggedJpnDisplay : public CStrokeAnimDisplay {
 public:
  // `style`: the card row passes child, group and tab stop. `background`
  // becomes the window class's background (white when null); it stays the
  // caller's, as does the font.
  CFlaggedJpnDisplay(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                     CGlyphFont* font, const StrokeFileNames& files, HBRUSH background, int align, int markHeight);
  ~CFlaggedJpnDisplay() override;

  // The text as SetText sets it (the selection stays) and a copy of one
  // flag byte per character.
  void SetTextAndFlags(const GlyphRow& text, const std::vector<StrokeDataFlags>& flags);
  const std::vector<StrokeDataFlags>& GetFlags() const { return m_flags; }

  void AnimateChar(int index, int period) override;
  void OnPaint(HDC dc) override;

 protected:
  void DrawRowText(HDC dc, const RECT& client) override;

 private:
  std::vector<StrokeDataFlags> m_flags;
};
