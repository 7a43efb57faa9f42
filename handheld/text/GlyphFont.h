#pragma once
// CGlyphFont: the family of fonts that draw lesson text glyph by glyph,
// scaled to the box they are drawn in. CHBFFont (HbfFont.h) draws from HBF
// bitmap fonts; a row of single-byte characters goes to the platform's own
// text drawing. The virtual slots keep their order: callers and derived
// fonts rely on it.

#include <windows.h>

#include <cstdint>
#include <span>

#include "handheld/text/GlyphCode.h"
#include "handheld/text/GlyphRowFit.h"

// The platform raster operations a font puts its glyph images on with.
constexpr DWORD kGlyphSourceCopy = SRCCOPY;  // 0x00CC0020
constexpr DWORD kGlyphSourceAnd = SRCAND;    // 0x008800C6

class CGlyphFont {
 public:
  CGlyphFont();
  CGlyphFont(const CGlyphFont&) = delete;
  CGlyphFont& operator=(const CGlyphFont&) = delete;

  virtual ~CGlyphFont();                                                                          // 0
  virtual void DrawRow(HDC dc, int x, int y, int w, int h, const GlyphRow& row, int align) = 0;   // 1
  // n glyphs and a gap of width / 8 between neighbours.
  virtual int GetRowWidth(const GlyphRow& row);                                                   // 2
  virtual int ReservedA();                                                                        // 3
  virtual BOOL IsValid();                                                                         // 4
  virtual void SetColors(COLORREF text, COLORREF background);                                     // 5
  virtual void SetBackgroundMode(int mode);                                                       // 6
  virtual int GetBackgroundMode();                                                                // 7
  virtual int GetGlyphNumber(GlyphCode glyph) = 0;                                                // 8
  virtual int ReservedB(int number) = 0;                                                          // 9
  virtual const uint8_t* GetGlyphBitmap(GlyphCode glyph);                                         // 10
  // Draws `row` fitted into the box; glyphs first..last shown inverted
  // (-1, -1 for none). `origin` is where a row that is not centred starts.
  virtual void DrawRowEx(HDC dc, int x, int y, int w, int h, const GlyphRow& row, int align, int origin,
                         int first, int last) = 0;                                                // 11
  virtual void DrawRowNatural(HDC dc, int x, int y, const GlyphRow& row, int align) = 0;          // 12
  virtual void DrawGlyph(HDC dc, int x, int y, int w, int h, GlyphCode glyph, bool inverted) = 0; // 13
  virtual void DrawGlyphNatural(HDC dc, int x, int y, GlyphCode glyph, bool inverted) = 0;        // 14
  virtual int GetHeight() = 0;                                                                    // 15
  virtual int GetWidth() = 0;                                                                     // 16
  // Like DrawRowEx, leaving a strip of markHeight pixels under the glyphs for
  // the marks of each glyph's flag byte (bit 0: stroke order data, bit 1:
  // feedback data; a clear bit is marked with a cross).
  virtual void DrawFlaggedRow(HDC dc, int x, int y, int w, int h, const GlyphRow& row,
                              std::span<const uint8_t> flags, int align, int markHeight, int origin, int first,
                              int last) = 0;                                                      // 17
  virtual void DrawRowNaturalAt(HDC dc, int x, int y, const GlyphRow& row, int align, int origin) = 0;  // 18

  COLORREF GetTextColor() const { return textColor_; }
  COLORREF GetBackgroundColor() const { return backgroundColor_; }
  DWORD GetRasterOperation() const { return rasterOperation_; }
  void SetRasterOperation(DWORD rop) { rasterOperation_ = rop; }

 protected:
  BOOL valid_ = FALSE;
  COLORREF textColor_;
  COLORREF backgroundColor_;
  int backgroundMode_ = OPAQUE;
  DWORD rasterOperation_ = kGlyphSourceCopy;
};

// The cell in which DrawRowEx (dc, x, y, w, h, row, align, 0, ...) puts glyph
// `index` of a row of `count` glyphs.
RECT GetGlyphCellRect(CGlyphFont* font, int index, int x, int y, int w, int h, int count, int align);

// The first glyph whose cell in the box holds the point, edges included; -1
// when none does.
int HitTestGlyphRow(CGlyphFont* font, int px, int py, int left, int top, int right, int bottom, int count,
                    int align);
