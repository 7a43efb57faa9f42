/*
 * Gives CGlyphFont the defaults its derived fonts share: colours, background mode and validity
 * flag, plus free functions that map a font's natural size onto GlyphRowFit's cell and hit-test
 * geometry.
 */
#include "handheld/text/GlyphFont.h"

// Colours start as the system window colours until SetColors.
CGlyphFont::CGlyphFont()
    : textColor_(GetSysColor(COLOR_WINDOWTEXT)), backgroundColor_(GetSysColor(COLOR_WINDOW)) {}

CGlyphFont::~CGlyphFont() = default;

int CGlyphFont::GetRowWidth(const GlyphRow& row) {
  // Uses the font's unscaled width; for 3 glyphs 16 wide this is 48 + 2 * 2 = 52.
  return GlyphRowFit::NaturalWidth(GetWidth(), static_cast<int>(row.size()));
}

int CGlyphFont::ReservedA() { return 0; }

BOOL CGlyphFont::IsValid() { return valid_; }

void CGlyphFont::SetColors(COLORREF text, COLORREF background) {
  textColor_ = text;
  backgroundColor_ = background;
}

void CGlyphFont::SetBackgroundMode(int mode) { backgroundMode_ = mode; }

int CGlyphFont::GetBackgroundMode() { return backgroundMode_; }

// The base font has no glyph bitmap to give.
const uint8_t* CGlyphFont::GetGlyphBitmap(GlyphCode) { return nullptr; }

RECT GetGlyphCellRect(CGlyphFont* font, int index, int x, int y, int w, int h, int count, int align) {
  // GlyphCellRect lays the row out with origin 0.
  GlyphRect cell = GlyphCellRect(font->GetWidth(), font->GetHeight(), index, x, y, w, h, count, align);
  return RECT{cell.left, cell.top, cell.right, cell.bottom};
}

int HitTestGlyphRow(CGlyphFont* font, int px, int py, int left, int top, int right, int bottom, int count,
                    int align) {
  return HitTestGlyphCells(font->GetWidth(), font->GetHeight(), px, py, GlyphRect{left, top, right, bottom}, count,
                           align);
}
