/*
 * Draws rows of glyph codes from an HBF font into a device context. The constructor opens the font
 * through CHBFFile and builds a one-bit, top-down DIB section in a memory DC. Each glyph drawn is
 * fetched into glyphBuffer_, copied row by row into the DIB's pixels, then stretch-blitted with
 * the font's raster operation. Rows made only of single-byte codes are drawn as text with
 * DrawTextW instead. DrawFlaggedRow adds coloured crosses under glyphs. FindFont tries each data
 * folder until a font opens with its image.
 */
#include "handheld/text/HbfFont.h"

#include <cstring>

#include "handheld/app/DataFolders.h"

namespace {

constexpr COLORREF kStrokeMarkBlue = RGB(0, 0, 255);
constexpr COLORREF kFeedbackMarkOrange = RGB(255, 102, 0);

// An empty row also counts as all single-byte, so it takes the text path with an empty string.
bool AllSingleByte(const GlyphRow& row) {
  for (const GlyphCode& code : row)
    if (code.high != 0) return false;
  return true;
}

// Any value other than centre or right is drawn left-aligned.
UINT AlignFormat(int align) {
  if (align == TEXT_ALIGN_CENTER) return DT_CENTER;
  if (align == TEXT_ALIGN_RIGHT) return DT_RIGHT;
  return DT_LEFT;
}

// The low bytes of a row, each one wide character.
std::wstring LowBytesText(const GlyphRow& row) {
  std::wstring text;
  text.reserve(row.size());
  // Each low byte becomes one character as it is: 0x41 becomes L'A'.
  for (const GlyphCode& code : row) text += static_cast<wchar_t>(code.low);
  return text;
}

// Two crossing 2-pixel lines in `colour`, with a pen made for them alone.
void DrawCrossLines(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
  win32::ScopedPen pen(CreatePen(PS_SOLID, 2, colour));
  // Declared after the pen, the selection is destroyed before the pen.
  win32::ScopedSelect select(dc, pen.Get());
  MoveToEx(dc, left, top, nullptr);
  LineTo(dc, right, bottom);
  MoveToEx(dc, right, top, nullptr);
  LineTo(dc, left, bottom);
}

// A mark cross at `a` above the baseline `b`: its shadow first, then itself.
void DrawMarkCross(HDC dc, int a, int b, COLORREF colour) {
  // The shadow sits one pixel right and down and is drawn first, so the coloured cross covers it;
  // each cross spans five pixels each way, ending 2 pixels above the baseline.
  DrawCrossLines(dc, GetSysColor(COLOR_BTNSHADOW), a + 1, b - 6, a + 6, b - 1);
  DrawCrossLines(dc, colour, a, b - 7, a + 5, b - 2);
}

}  // namespace

CHBFFont::CHBFFont(const std::wstring& path) {
  // The background colour is set even for a font that fails to open.
  backgroundColor_ = RGB(255, 255, 255);
  std::unique_ptr<CHBFFile> file = CHBFFile::Open(path);
  if (!file) return;
  glyphWidth_ = file->GetBitmapBox().width;
  glyphHeight_ = file->GetBitmapBox().height;
  file_ = std::move(file);
  // The buffer is sized from BitmapBytes; GetGlyphBitmap and the blit both read it.
  glyphBuffer_.assign(file_->BitmapBytes(), 0xFF);
  if (!CreateGlyphImage()) {
    // Without its image the font cannot draw: it stays invalid and owns nothing.
    glyphImage_.Reset();
    memoryDC_.reset();
    bitmapInfo_.reset();
    glyphBuffer_.clear();
    file_.reset();
    return;
  }
  // valid_ becomes true only when both the file and the image exist; every draw and fetch checks
  // it first.
  valid_ = TRUE;
}

CHBFFont::~CHBFFont() {
  if (file_) file_->Close();
}

bool CHBFFont::CreateGlyphImage() {
  bitmapInfo_ = std::make_unique<MonoBitmapInfo>();
  std::memset(bitmapInfo_.get(), 0, sizeof(MonoBitmapInfo));
  BITMAPINFOHEADER& h = bitmapInfo_->header;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = glyphWidth_;
  // A negative height makes row 0 of the buffer the top row on screen.
  h.biHeight = -glyphHeight_;  // rows top down
  h.biPlanes = 1;
  h.biBitCount = 1;
  h.biCompression = BI_RGB;
  // Fetched bitmaps hold ink as 0 bits, so ink maps to black and background to white.
  bitmapInfo_->colors[0] = RGBQUAD{0, 0, 0, 0};
  bitmapInfo_->colors[1] = RGBQUAD{255, 255, 255, 0};
  memoryDC_ = std::make_unique<win32::ScopedMemoryDC>(nullptr);
  if (!*memoryDC_) return false;
  glyphImage_.Reset(CreateDIBSection(memoryDC_->Get(), reinterpret_cast<BITMAPINFO*>(bitmapInfo_.get()),
                                     DIB_RGB_COLORS, &pixels_, nullptr, 0));
  // Both the handle and the pixel pointer are needed, because CopyGlyphToImage writes through
  // pixels_.
  return glyphImage_ && pixels_;
}

void CHBFFont::DrawRow(HDC dc, int x, int y, int w, int h, const GlyphRow& row, int align) {
  // With first and last both -1, no index satisfies first <= i <= last, so no glyph is inverted.
  DrawRowEx(dc, x, y, w, h, row, align, 0, -1, -1);
}

int CHBFFont::GetGlyphNumber(GlyphCode) { return 0; }

int CHBFFont::ReservedB(int) { return 0; }

const uint8_t* CHBFFont::GetGlyphBitmap(GlyphCode glyph) {
  // Single-byte codes have no bitmap. The pointer returned is the shared buffer, which the next
  // fetch overwrites.
  if (glyph.high == 0 || !FetchGlyph(glyph)) return nullptr;
  return glyphBuffer_.data();
}

bool CHBFFont::FetchGlyph(GlyphCode glyph) {
  // valid_ is checked first because file_ is null for a font that failed to open.
  return valid_ && file_->GetBitmap(glyph.Value(), glyphBuffer_.data()) != nullptr;
}

void CHBFFont::DrawRowEx(HDC dc, int x, int y, int w, int h, const GlyphRow& row, int align, int origin, int first,
                         int last) {
  if (!valid_) return;
  if (AllSingleByte(row)) {
    // The text sits 4 pixels in from the sides and 3 from the top and bottom; the glyph path below
    // drops the same 6 pixels of height.
    DrawRowText(dc, RECT{x + 4, y + 3, x + w - 4, y + h - 3}, row, align);
    return;
  }
  GlyphRowFit fit(glyphWidth_, glyphHeight_, static_cast<int>(row.size()), x, y, w, h - 6, align, origin);
  DrawFittedRow(dc, fit, row, first, last);
}

void CHBFFont::DrawRowNatural(HDC dc, int x, int y, const GlyphRow& row, int align) {
  DrawRowEx(dc, x, y, glyphWidth_, glyphHeight_, row, align, 0, -1, -1);
}

void CHBFFont::DrawRowNaturalAt(HDC dc, int x, int y, const GlyphRow& row, int align, int origin) {
  DrawRowEx(dc, x, y, glyphWidth_, glyphHeight_, row, align, origin, -1, -1);
}

void CHBFFont::DrawFittedRow(HDC dc, const GlyphRowFit& fit, const GlyphRow& row, int first, int last) {
  for (int i = 0; i < static_cast<int>(row.size()); ++i) {
    // Glyphs whose index lies in first..last, inclusive, are drawn inverted.
    DrawGlyph(dc, fit.GlyphLeft(i), fit.Top(), fit.GlyphWidth(), fit.GlyphHeight(), row[size_t(i)],
              first <= i && i <= last);
  }
}

void CHBFFont::DrawRowText(HDC dc, const RECT& box, const GlyphRow& row, int align) {
  DrawGlyphText(dc, box, AlignFormat(align), LowBytesText(row));
}

// The platform text path, with the font's background mode for the call.
void CHBFFont::DrawGlyphText(HDC dc, const RECT& box, UINT format, const std::wstring& text) {
  const int previousMode = SetBkMode(dc, backgroundMode_);
  RECT rect = box;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            format | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // SetBkMode returns 0 on failure, so the mode is restored only when the earlier one is known.
  if (previousMode) SetBkMode(dc, previousMode);
}

void CHBFFont::DrawGlyph(HDC dc, int x, int y, int w, int h, GlyphCode glyph, bool inverted) {
  if (!valid_) return;
  if (glyph.high == 0) {
    // A single-byte code draws as one character centred in its cell.
    DrawGlyphText(dc, RECT{x, y, x + w, y + h}, DT_CENTER, std::wstring(1, static_cast<wchar_t>(glyph.low)));
    return;
  }
  // A code the font has no glyph for draws nothing rather than the last glyph drawn.
  if (!FetchGlyph(glyph)) return;
  CopyGlyphToImage(inverted);
  win32::ScopedSelect select(memoryDC_->Get(), glyphImage_.Get());
  // The font's background colour is set only for the blit and then restored.
  const COLORREF previousBackground = SetBkColor(dc, backgroundColor_);
  StretchBlt(dc, x, y, w, h, memoryDC_->Get(), 0, 0, glyphWidth_, glyphHeight_, rasterOperation_);
  SetBkColor(dc, previousBackground);
}

void CHBFFont::CopyGlyphToImage(bool inverted) {
  GdiFlush();  // the image's bits may still be in use by an earlier blit
  const size_t rowBytes = (size_t(glyphWidth_) + 7) / 8;
  // The DIB's rows are padded to 4 bytes: a 24-pixel glyph takes 3 bytes per row in the buffer and
  // 4 in the image, and the extra bytes are never written.
  const size_t imageStride = 4 * ((size_t(glyphWidth_) + 31) / 32);
  auto* image = static_cast<uint8_t*>(pixels_);
  for (size_t r = 0; r < size_t(glyphHeight_); ++r) {
    const uint8_t* source = &glyphBuffer_[r * rowBytes];
    uint8_t* target = image + r * imageStride;
    for (size_t b = 0; b < rowBytes; ++b) target[b] = inverted ? uint8_t(~source[b]) : source[b];
  }
}

void CHBFFont::DrawGlyphNatural(HDC dc, int x, int y, GlyphCode glyph, bool inverted) {
  DrawGlyph(dc, x, y, glyphWidth_, glyphHeight_, glyph, inverted);
}

int CHBFFont::GetHeight() { return glyphHeight_; }

int CHBFFont::GetWidth() { return glyphWidth_; }

void CHBFFont::DrawFlaggedRow(HDC dc, int x, int y, int w, int h, const GlyphRow& row, std::span<const uint8_t> flags,
                              int align, int markHeight, int origin, int first, int last) {
  if (!valid_) return;
  // Height left for the glyphs after the mark strip and a 3-pixel top margin.
  const int usable = h - markHeight - 3;
  if (AllSingleByte(row)) {
    DrawRowText(dc, RECT{x + 4, y + 3, x + 4 + (w - 8), y + 3 + usable}, row, align);
    return;
  }
  GlyphRowFit fit(glyphWidth_, glyphHeight_, static_cast<int>(row.size()), x, y, w, usable, align, origin);
  DrawFittedRow(dc, fit, row, first, last);
  // Marks use the same fit, so each cross lines up under its glyph.
  DrawMarks(dc, fit, row.size(), flags, markHeight);
}

// Under each glyph: a blue cross (left half) when it has no stroke-order
// data, an orange one (right half) when it has no feedback data. A glyph
// without a flag byte gets no mark.
void CHBFFont::DrawMarks(HDC dc, const GlyphRowFit& fit, size_t count, std::span<const uint8_t> flags,
                         int markHeight) {
  const int half = fit.GlyphWidth() / 2;
  // The marks' baseline lies markHeight below the bottom of the glyphs.
  const int baseline = fit.Top() + fit.GlyphHeight() + markHeight;
  for (size_t i = 0; i < count && i < flags.size(); ++i) {
    const int left = fit.GlyphLeft(static_cast<int>(i));
    // A clear bit 0 draws the blue cross, a clear bit 1 the orange one. With half = 12, the
    // 5-pixel cross starts (12 - 5) / 2 = 3 pixels into its half.
    if (!(flags[i] & 1)) DrawMarkCross(dc, left + (half - 5) / 2, baseline, kStrokeMarkBlue);
    if (!(flags[i] & 2)) DrawMarkCross(dc, left + half + (half - 5) / 2, baseline, kFeedbackMarkOrange);
  }
}

std::unique_ptr<CHBFFont> FindFont(const std::wstring& fileName, const std::vector<std::wstring>& folders) {
  for (const std::wstring& folder : folders) {
    // A font that is not valid is destroyed when the loop moves on.
    auto font = std::make_unique<CHBFFont>(brushmark::JoinDataPath(folder, fileName));
    if (font->IsValid()) {
      // Only a font returned from here gets this raster operation.
      font->SetRasterOperation(kGlyphSourceAnd);
      return font;
    }
  }
  // Null when no folder holds a font that opens with its image.
  return nullptr;
}

std::unique_ptr<CHBFFont> FindFont(const std::wstring& fileName) {
  return FindFont(fileName, brushmark::GetDataFolders());
}
