#pragma once
// CHBFFont: a glyph font drawn from an HBF bitmap font. Each draw fetches the
// glyph from the font's bitmap file into one reused buffer, copies it into a
// one-bit image (ink black, background white) and stretches that onto the
// target with the font's raster operation. FindFont looks a font file up in
// the program's data folders.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "handheld/text/GlyphFont.h"
#include "handheld/text/HbfFile.h"
#include "platform/win32/ScopedHandles.h"

class CHBFFont : public CGlyphFont {
 public:
  // Opens the HBF description at `path`; when that fails the font stays
  // invalid (IsValid () == FALSE) and owns nothing.
  explicit CHBFFont(const std::wstring& path);
  ~CHBFFont() override;

  void DrawRow(HDC dc, int x, int y, int w, int h, const GlyphRow& row, int align) override;
  int GetGlyphNumber(GlyphCode glyph) override;
  int ReservedB(int number) override;
  // The glyph in the font's buffer (ink 0, background 1); null for a
  // single-byte glyph or one the font has not got.
  const uint8_t* GetGlyphBitmap(GlyphCode glyph) override;
  void DrawRowEx(HDC dc, int x, int y, int w, int h, const GlyphRow& row, int align, int origin, int first,
                 int last) override;
  void DrawRowNatural(HDC dc, int x, int y, const GlyphRow& row, int align) override;
  void DrawGlyph(HDC dc, int x, int y, int w, int h, GlyphCode glyph, bool inverted) override;
  void DrawGlyphNatural(HDC dc, int x, int y, GlyphCode glyph, bool inverted) override;
  int GetHeight() override;
  int GetWidth() override;
  void DrawFlaggedRow(HDC dc, int x, int y, int w, int h, const GlyphRow& row, std::span<const uint8_t> flags,
                      int align, int markHeight, int origin, int first, int last) override;
  void DrawRowNaturalAt(HDC dc, int x, int y, const GlyphRow& row, int align, int origin) override;

 private:
  // A one-bit-per-pixel bitmap description with its two-colour table.
  struct MonoBitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  };

  bool CreateGlyphImage();
  bool FetchGlyph(GlyphCode glyph);
  void CopyGlyphToImage(bool inverted);
  void DrawRowText(HDC dc, const RECT& box, const GlyphRow& row, int align);
  void DrawGlyphText(HDC dc, const RECT& box, UINT format, const std::wstring& text);
  void DrawFittedRow(HDC dc, const GlyphRowFit& fit, const GlyphRow& row, int first, int last);
  void DrawMarks(HDC dc, const GlyphRowFit& fit, size_t count, std::span<const uint8_t> flags, int markHeight);

  int glyphWidth_ = 0;
  int glyphHeight_ = 0;
  std::unique_ptr<CHBFFile> file_;
  void* pixels_ = nullptr;  // the glyph image's bits, owned by the image
  std::vector<uint8_t> glyphBuffer_;
  win32::ScopedBitmap glyphImage_;
  std::unique_ptr<win32::ScopedMemoryDC> memoryDC_;
  std::unique_ptr<MonoBitmapInfo> bitmapInfo_;
};

// The first folder of `folders` (in order) holding a valid font `fileName`,
// opened and set to draw with source-AND; null when none does.
std::unique_ptr<CHBFFont> FindFont(const std::wstring& fileName, const std::vector<std::wstring>& folders);
// The same through the program's data folder list.
std::unique_ptr<CHBFFont> FindFont(const std::wstring& fileName);
