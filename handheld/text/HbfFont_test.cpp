/*
 * Tests CHBFFont by drawing onto Canvas, a 32-bit DIB filled with a paper colour, and counting
 * pixels of chosen colours inside rectangles. Each fixture test writes a small font with
 * hbftest::WriteFont into a temporary folder and opens it. The last test instead looks for real
 * fonts in the folder named by BM_DATA_DIR, and skips when that is unset or holds none. Expected
 * counts follow from the cell size, the integer scale the row fit picks, and the raster operation:
 * source copy by default, or source AND.
 */
#include "handheld/text/HbfFont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "handheld/text/HbfDebugText.h"
#include "handheld/text/HbfTestFonts.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "platform/wintest/WindowCapture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(200, 150, 100);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kOrange = RGB(255, 102, 0);

// A 32-bit drawing surface filled with one colour, read back pixel by pixel.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    // A negative height makes the DIB top-down, so pixel (x, y) sits at bits_[y * width + x], as
    // At reads it.
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
    // select_ is declared last, so it is destroyed first, before bitmap_ and dc_.
    select_ = std::make_unique<win32::ScopedSelect>(dc_.Get(), bitmap_.Get());
    win32::ScopedBrush brush(CreateSolidBrush(fill));
    RECT all{0, 0, width, height};
    FillRect(dc_.Get(), &all, brush.Get());
  }
  HDC Dc() const { return dc_.Get(); }
  COLORREF At(int x, int y) const {
    // GdiFlush completes any GDI drawing still batched for the DC before the bits are read
    // directly.
    GdiFlush();
    const uint32_t p = bits_[size_t(y) * width_ + x];
    // A 32-bit BI_RGB pixel holds blue in its low byte and red in bits 16 to 23; RGB rebuilds a
    // COLORREF so it compares with the test colours.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Pixels of `colour` (or, with `other`, of any colour but it) in a rectangle.
  int Count(const RECT& r, COLORREF colour, bool other = false) const {
    int n = 0;
    // The rectangle is clipped to the canvas; with other set the comparison flips, so Count(All(),
    // kPaper, true) is the number of pixels drawn in any colour.
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height_); ++y)
      for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width_); ++x)
        n += (At(x, y) == colour) != other;
    return n;
  }
  RECT All() const { return RECT{0, 0, width_, height_}; }
  void Save(const std::wstring& name) const {
    wintest::WindowPixels image;
    image.width = width_;
    image.height = height_;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) image.pixels.push_back(At(x, y));
    // A failure because the folder already exists is ignored.
    CreateDirectoryW(L"screenshots", nullptr);
    wintest::SavePngFile(image, L"screenshots\\" + name + L".png");
  }

 private:
  int width_, height_;
  win32::ScopedMemoryDC dc_;
  win32::ScopedBitmap bitmap_;
  uint32_t* bits_ = nullptr;
  std::unique_ptr<win32::ScopedSelect> select_;
};

GlyphRow Row(std::initializer_list<uint16_t> codes) {
  GlyphRow row;
  for (uint16_t c : codes) row.push_back(GlyphCode::FromValue(c));
  return row;
}

class HbfFontTest : public ::testing::Test {
 protected:
  std::unique_ptr<CHBFFont> Font(int width = 8, int height = 8) {
    return std::make_unique<CHBFFont>(hbftest::WriteFont(dir, "t.hbf", width, height));
  }
  testsupport::TempDir dir;
};

TEST_F(HbfFontTest, StartsWithTheDefaultsOfItsSlots) {
  auto font = Font(16, 16);
  ASSERT_TRUE(font->IsValid());
  EXPECT_EQ(font->GetWidth(), 16);
  EXPECT_EQ(font->GetHeight(), 16);
  EXPECT_EQ(font->GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(font->GetBackgroundColor(), RGB(255, 255, 255));
  EXPECT_EQ(font->GetBackgroundMode(), OPAQUE);
  // 0x00CC0020 is SRCCOPY; 52 is three 16-wide cells with 2 pixels between neighbours: 48 + 4.
  EXPECT_EQ(font->GetRasterOperation(), 0x00CC0020u);
  EXPECT_EQ(font->GetRowWidth(Row({0x2121, 0x2122, 0x2123})), 3 * 16 + 2 * 2);
  EXPECT_EQ(font->GetRowWidth(GlyphRow()), 0);
  EXPECT_EQ(font->ReservedA(), 0);
  EXPECT_EQ(font->GetGlyphNumber(GlyphCode::FromValue(0x2121)), 0);
  EXPECT_EQ(font->ReservedB(5), 0);
}

TEST_F(HbfFontTest, GlyphBitmapsHaveInkAsZeroBits) {
  auto font = Font();
  const uint8_t* bitmap = font->GetGlyphBitmap(GlyphCode::FromValue(0x2121));
  ASSERT_NE(bitmap, nullptr);
  // With 8-wide glyphs each row is one byte: 0xBF clears only column 1 of row 2, the ink pixel the
  // drawing tests find at (1, 2), and 0x00 is row 5 all ink.
  EXPECT_EQ(bitmap[2], 0xBF);
  EXPECT_EQ(bitmap[5], 0x00);
  EXPECT_EQ(bitmap[0], 0xFF);
  // 0x0041 is a single-byte code, so there is no bitmap; 0x3021 lies outside the test font's
  // range, and the capture takes the reader's message.
  EXPECT_EQ(font->GetGlyphBitmap(GlyphCode::FromValue(0x0041)), nullptr);
  ScopedHbfDebugCapture debug;
  EXPECT_EQ(font->GetGlyphBitmap(GlyphCode::FromValue(0x3021)), nullptr);
}

TEST_F(HbfFontTest, AFontThatCannotOpenIsInvalidAndDrawsNothing) {
  CHBFFont font(dir.Path("missing.hbf"));
  EXPECT_FALSE(font.IsValid());
  Canvas canvas(40, 40, kPaper);
  font.DrawRowEx(canvas.Dc(), 0, 0, 40, 40, Row({0x2122}), TEXT_ALIGN_LEFT, 0, -1, -1);
  font.DrawGlyph(canvas.Dc(), 0, 0, 40, 40, GlyphCode::FromValue(0x2122), false);
  // Counting with other set finds any pixel that is not paper; zero means neither draw touched the
  // canvas.
  EXPECT_EQ(canvas.Count(canvas.All(), kPaper, true), 0);
}

TEST_F(HbfFontTest, SourceCopyPutsBlackInkOnWhite) {
  auto font = Font();
  Canvas canvas(20, 20, kPaper);
  font->DrawGlyphNatural(canvas.Dc(), 4, 6, GlyphCode::FromValue(0x2121), false);
  // Source copy replaces the whole 8 x 8 cell, putting black ink and a white background over the
  // paper.
  EXPECT_EQ(canvas.At(4 + 1, 6 + 2), kBlack);
  EXPECT_EQ(canvas.At(4 + 0, 6 + 2), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Count(RECT{4, 11, 12, 12}, kBlack), 8) << "row 5";
  // Nine ink pixels: (1, 2) plus the eight of row 5.
  EXPECT_EQ(canvas.Count(RECT{4, 6, 12, 14}, kBlack), 9);
  EXPECT_EQ(canvas.At(3, 6), kPaper) << "outside the cell";
}

TEST_F(HbfFontTest, SourceAndScaledTwiceDarkensOnlyTheInk) {
  auto font = Font();
  font->SetRasterOperation(kGlyphSourceAnd);
  Canvas canvas(40, 40, kPaper);
  // 8 x 8 stretched into 16 x 16 scales by 2, so each ink pixel becomes a 2 x 2 block: 9 x 4 = 36
  // black.
  font->DrawGlyph(canvas.Dc(), 10, 10, 16, 16, GlyphCode::FromValue(0x2121), false);
  // (1, 2) becomes the 2 x 2 block at (12, 14); row 5 the rows 20 and 21.
  EXPECT_EQ(canvas.Count(RECT{12, 14, 14, 16}, kBlack), 4);
  EXPECT_EQ(canvas.Count(RECT{10, 20, 26, 22}, kBlack), 32);
  EXPECT_EQ(canvas.Count(canvas.All(), kBlack), 36);
  EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - 36) << "the background leaves the target unchanged";
}

TEST_F(HbfFontTest, AnInvertedGlyphIsABlackCellWithItsInkLeftClear) {
  auto font = Font();
  font->SetRasterOperation(kGlyphSourceAnd);
  Canvas canvas(40, 40, kPaper);
  font->DrawGlyph(canvas.Dc(), 10, 10, 16, 16, GlyphCode::FromValue(0x2121), true);
  // Inverting swaps ink and background in the image: the 256-pixel cell goes black except the 36
  // former ink pixels, which are now white, AND with the paper and leave it as it was.
  EXPECT_EQ(canvas.Count(RECT{10, 10, 26, 26}, kBlack), 16 * 16 - 36);
  EXPECT_EQ(canvas.Count(RECT{12, 14, 14, 16}, kPaper), 4);
  EXPECT_EQ(canvas.Count(RECT{10, 20, 26, 22}, kPaper), 32);
  EXPECT_EQ(canvas.Count(canvas.All(), kBlack), 16 * 16 - 36);
}

TEST_F(HbfFontTest, ARowIsFittedIntoItsBoxWithOneGlyphHighlighted) {
  auto font = Font(24, 24);
  font->SetRasterOperation(kGlyphSourceAnd);
  Canvas canvas(240, 120, kPaper);
  const GlyphRow row = Row({0x2122, 0x2122, 0x2122});
  // first = last = 1 inverts only glyph 1; the 2-pixel gap doubles to 4, so cells step by 52, and
  // the top is (120 - 48) / 2. The test font's 0x2122 is solid ink, so a plain cell is all black.
  font->DrawRowEx(canvas.Dc(), 0, 0, 240, 120, row, TEXT_ALIGN_CENTER, 0, 1, 1);
  // Doubled to 48 x 48 cells at 42, 94 and 146, top 36; the middle one inverted.
  for (int i : {0, 2}) {
    RECT cell = GetGlyphCellRect(font.get(), i, 0, 0, 240, 120, 3, TEXT_ALIGN_CENTER);
    EXPECT_EQ(cell.left, i == 0 ? 42 : 146);
    EXPECT_EQ(canvas.Count(cell, kBlack), 48 * 48) << "cell " << i;
  }
  RECT middle = GetGlyphCellRect(font.get(), 1, 0, 0, 240, 120, 3, TEXT_ALIGN_CENTER);
  EXPECT_EQ((middle.left == 94 && middle.top == 36 && middle.right == 142 && middle.bottom == 84), true);
  EXPECT_EQ(canvas.Count(middle, kPaper), 48 * 48) << "solid ink inverted is clear";
  EXPECT_EQ(canvas.Count(canvas.All(), kBlack), 2 * 48 * 48);
  // (100, 50) falls inside the middle cell, which runs 94 to 142 across and 36 to 84 down.
  EXPECT_EQ(HitTestGlyphRow(font.get(), 100, 50, 0, 0, 240, 120, 3, TEXT_ALIGN_CENTER), 1);
}

TEST_F(HbfFontTest, ACodeWithoutGlyphDrawsNothing) {
  auto font = Font();
  Canvas canvas(40, 40, kPaper);
  font->DrawGlyph(canvas.Dc(), 0, 0, 8, 8, GlyphCode::FromValue(0x2122), false);  // fills the buffer
  ScopedHbfDebugCapture debug;
  // A code the font lacks must draw nothing, rather than stretching the buffer that still holds
  // 0x2122.
  font->DrawGlyph(canvas.Dc(), 20, 20, 8, 8, GlyphCode::FromValue(0x3021), false);
  EXPECT_EQ(canvas.Count(RECT{20, 20, 28, 28}, kPaper), 64) << "not the glyph drawn before";
  EXPECT_EQ(debug.Last(), "code 0x3021 out of range");
}

TEST_F(HbfFontTest, ASingleByteRowGoesThroughThePlatformTextPathInset) {
  auto font = Font(16, 16);
  const GlyphRow row = Row({'W', 'W', 'W'});
  ScopedHbfDebugCapture debug;
  int leftmost[4] = {};
  for (int align : {TEXT_ALIGN_LEFT, TEXT_ALIGN_CENTER, TEXT_ALIGN_RIGHT}) {
    Canvas canvas(200, 40, kPaper);
    // The DC's own background colour is green, so any opaque box would show; the font's
    // TRANSPARENT mode must suppress it.
    SetBkColor(canvas.Dc(), RGB(0, 255, 0));
    font->SetBackgroundMode(TRANSPARENT);
    font->DrawRowEx(canvas.Dc(), 0, 0, 200, 40, row, align, 0, -1, -1);
    // A fresh memory DC starts OPAQUE, so finding OPAQUE afterwards shows the font set its mode
    // only for the call.
    EXPECT_EQ(GetBkMode(canvas.Dc()), OPAQUE) << "the mode is restored after the call";
    EXPECT_GT(canvas.Count(canvas.All(), kPaper, true), 0) << "align " << align;
    // The text must stay inside a box inset 4 pixels at each side and 3 at top and bottom.
    EXPECT_EQ(canvas.Count(RECT{0, 0, 4, 40}, kPaper, true) + canvas.Count(RECT{196, 0, 200, 40}, kPaper, true) +
                  canvas.Count(RECT{0, 0, 200, 3}, kPaper, true) + canvas.Count(RECT{0, 37, 200, 40}, kPaper, true),
              0)
        << "nothing outside the inset box; align " << align;
    EXPECT_EQ(canvas.Count(canvas.All(), RGB(0, 255, 0)), 0) << "transparent: no background box";
    // Column 0 lies inside the inset and is never inked, so a zero entry can mean not found yet;
    // the array is indexed by the align value.
    for (int x = 0; x < 200 && !leftmost[align]; ++x)
      if (canvas.Count(RECT{x, 0, x + 1, 40}, kPaper, true)) leftmost[align] = x;
  }
  EXPECT_LT(leftmost[TEXT_ALIGN_LEFT], leftmost[TEXT_ALIGN_CENTER]);
  EXPECT_LT(leftmost[TEXT_ALIGN_CENTER], leftmost[TEXT_ALIGN_RIGHT]);
  // An empty debug list shows that single-byte codes never reach the glyph file.
  EXPECT_TRUE(debug.Texts().empty()) << "no glyph was fetched: " << debug.Last();
}

TEST_F(HbfFontTest, AMixedRowDrawsSingleBytesCentredInTheirCells) {
  auto font = Font(16, 16);
  font->SetRasterOperation(kGlyphSourceAnd);
  Canvas canvas(200, 60, kPaper);
  const GlyphRow row = Row({0x2122, 'W'});
  font->DrawRowEx(canvas.Dc(), 0, 0, 200, 60, row, TEXT_ALIGN_LEFT, 0, -1, -1);
  RECT glyph = GetGlyphCellRect(font.get(), 0, 0, 0, 200, 60, 2, TEXT_ALIGN_LEFT);
  RECT letter = GetGlyphCellRect(font.get(), 1, 0, 0, 200, 60, 2, TEXT_ALIGN_LEFT);
  const int area = (glyph.right - glyph.left) * (glyph.bottom - glyph.top);
  // The solid 0x2122 fills its cell exactly.
  EXPECT_EQ(canvas.Count(glyph, kBlack), area);
  EXPECT_GT(canvas.Count(letter, kPaper, true), 0) << "the letter is drawn in its cell";
  // All ink is the glyph cell plus the letter's pixels inside its own cell.
  EXPECT_EQ(canvas.Count(canvas.All(), kPaper, true), area + canvas.Count(letter, kPaper, true))
      << "and nowhere else";
}

TEST_F(HbfFontTest, FlaggedRowsCrossGlyphsWithoutStrokeData) {
  auto font = Font(16, 16);
  font->SetRasterOperation(kGlyphSourceAnd);
  const int markHeight = 10;
  struct {
    uint8_t flag;
    bool blue, orange;
  } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
  for (const auto& c : cases) {
    Canvas canvas(120, 60, kPaper);
    const uint8_t flags[] = {c.flag};
    font->DrawFlaggedRow(canvas.Dc(), 0, 0, 120, 60, Row({0x2121}), flags, TEXT_ALIGN_CENTER, markHeight, 0, -1, -1);
    // The fit is rebuilt over the height left above the mark strip and its 3-pixel margin, 60 - 10
    // - 3 = 47, to locate the cell the marks hang under.
    GlyphRowFit fit(16, 16, 1, 0, 0, 120, 60 - markHeight - 3, TEXT_ALIGN_CENTER, 0);
    const int left = fit.GlyphLeft(0), half = fit.GlyphWidth() / 2;
    const int bottom = fit.Top() + fit.GlyphHeight() + markHeight;
    // Each half reaches 10 pixels above the bottom of the mark strip, and 2 pixels past that
    // bottom and past the cell's outer side.
    const RECT leftHalf{left - 2, bottom - 10, left + half, bottom + 2};
    const RECT rightHalf{left + half, bottom - 10, left + 2 * half + 2, bottom + 2};
    EXPECT_EQ(canvas.Count(leftHalf, kBlue) > 10, c.blue) << "flag " << int(c.flag);
    EXPECT_EQ(canvas.Count(rightHalf, kOrange) > 10, c.orange) << "flag " << int(c.flag);
    EXPECT_EQ(canvas.Count(canvas.All(), kBlue), canvas.Count(leftHalf, kBlue)) << "blue only in the left half";
    EXPECT_EQ(canvas.Count(canvas.All(), kOrange), canvas.Count(rightHalf, kOrange));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // The shadow colour appears exactly when at least one cross is drawn.
    EXPECT_EQ(canvas.Count(canvas.All(), shadow) > 0, c.blue || c.orange) << "each cross has its shadow";
    // Only the flag-0 case, with both crosses, is saved as a PNG.
    if (c.flag == 0) canvas.Save(L"hbf-flagged-row");
  }
}

TEST_F(HbfFontTest, FlaggedRowKeepsItsMarkStripFreeAndTheSelectedPen) {
  auto font = Font(16, 16);
  Canvas canvas(120, 60, kPaper);
  // The pen selected before the call must still be the selected one after it.
  HPEN before = static_cast<HPEN>(GetCurrentObject(canvas.Dc(), OBJ_PEN));
  const uint8_t flags[] = {0, 0};
  font->DrawFlaggedRow(canvas.Dc(), 0, 0, 120, 60, Row({0x2122, 0x2122}), flags, TEXT_ALIGN_LEFT, 20, 0, -1, -1);
  EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_PEN), before);
  // hu = 60 - 20 - 3 = 37: scale 2, glyph cells 32 high from y = 3 + 2.
  GlyphRowFit fit(16, 16, 2, 0, 0, 120, 37, TEXT_ALIGN_LEFT, 0);
  EXPECT_EQ(fit.GlyphHeight(), 32);
  // The black solid glyphs end at the cell bottom; the strip below must hold only the blue marks
  // that the zero flags call for.
  EXPECT_EQ(canvas.Count(RECT{0, fit.Top() + 32, 120, fit.Top() + 32 + 20}, kBlack), 0) << "the strip holds marks only";
  EXPECT_GT(canvas.Count(RECT{0, fit.Top() + 32, 120, 60}, kBlue), 0);
}

TEST_F(HbfFontTest, FindFontTakesTheFirstFolderWithAValidFont) {
  dir.Write("a/f.hbf", "HBF_START_FONT 1.1\n");  // refused by the reader
  hbftest::WriteFont(dir, "b/f.hbf");
  hbftest::WriteFont(dir, "c/f.hbf", 16, 16);
  const std::vector<std::wstring> folders = {dir.Path("none"), dir.Path("a"), dir.Path("b"), dir.Path("c")};
  ScopedHbfDebugCapture quiet;
  // Folder none does not exist and a's file is refused, so b, the first valid one, wins; its
  // 8-wide cells tell it apart from c's 16-wide ones.
  std::unique_ptr<CHBFFont> font = FindFont(L"f.hbf", folders);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetWidth(), 8) << "the font of folder b";
  // 0x008800C6 is SRCAND, the operation FindFont sets.
  EXPECT_EQ(font->GetRasterOperation(), 0x008800C6u);
  EXPECT_EQ(FindFont(L"g.hbf", folders), nullptr);
  // A list whose only font is refused gives null.
  EXPECT_EQ(FindFont(L"f.hbf", {dir.Path("a")}), nullptr);
}

TEST(HbfFontReal, TheKanjiFontsDrawTheirFirstCharacter) {
  const char* folder = std::getenv("BM_DATA_DIR");
  if (!folder || !*folder) GTEST_SKIP() << "BM_DATA_DIR is not set";
  const std::vector<std::wstring> folders = {fileio::Utf8ToWide(folder)};
  Canvas canvas(240, 120, RGB(255, 255, 255));
  int drawn = 0;
  int y = 0;
  for (const wchar_t* name : {L"kanji24.hbf", L"JIS16.hbf"}) {
    std::unique_ptr<CHBFFont> font = FindFont(name, folders);
    if (!font) continue;
    ++drawn;
    // Row 0x30: the first kanji of JIS X 0208.
    font->DrawRowEx(canvas.Dc(), 0, y, 240, 60, Row({0x3021, 0x3022, 0x3023, 0x2422}), TEXT_ALIGN_CENTER, 0, 1, 1);
    // Each font gets its own 60-pixel band starting at y; inverting glyph 1 leaves the first cell
    // plain, so its black count is the kanji's ink, expected above 10 and below half the cell.
    RECT first = GetGlyphCellRect(font.get(), 0, 0, y, 240, 60, 4, TEXT_ALIGN_CENTER);
    const int ink = canvas.Count(first, kBlack);
    EXPECT_GT(ink, 10) << fileio::WideToUtf8(name);
    EXPECT_LT(ink, (first.right - first.left) * (first.bottom - first.top) / 2) << fileio::WideToUtf8(name);
    y += 60;
  }
  // Neither font was found, so nothing was drawn and there is nothing to save.
  if (!drawn) GTEST_SKIP() << "no kanji font in " << folder;
  canvas.Save(L"hbf-kanji-rows");
}

}  // namespace
