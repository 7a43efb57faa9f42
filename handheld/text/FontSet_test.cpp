/*
 * Exercises CFontSet over HBF files written into a temporary folder. The fixture builds each set
 * with that folder as its only search path and a report that records errors instead of showing
 * them. Each font is written with its own height, so the height a set reports tells which file it
 * opened.
 */
#include "handheld/text/FontSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handheld/text/HbfDebugText.h"
#include "handheld/text/HbfTestFonts.h"
#include "platform/testsupport/TempDir.h"

namespace {

class FontSetTest : public ::testing::Test {
 protected:
  // A set over the test's folder that records the errors it would show.
  std::unique_ptr<CFontSet> MakeSet() {
    return std::make_unique<CFontSet>(std::vector<std::wstring>{dir.Path("fonts")},
                                      [this](HWND, const std::wstring& text, const std::wstring& caption) {
                                        errors.push_back(caption + L": " + text);
                                      });
  }
  // The font's glyphs are `size` pixels wide and high, so GetHeight tells the fonts apart.
  void AddFont(const std::string& name, int size) { hbftest::WriteFont(dir, "fonts/" + name, size, size); }

  testsupport::TempDir dir;
  std::vector<std::wstring> errors;
  ScopedHbfDebugCapture quiet;
};

TEST_F(FontSetTest, EachKindLoadsItsLargeAndSmallFont) {
  AddFont("kanji24.hbf", 24);
  AddFont("JIS16.hbf", 16);
  AddFont("dxib5p.hbf", 15);
  AddFont("dxi24.hbf", 23);
  AddFont("uwksc-16.hbf", 17);
  // Each kind differs from the one before it, so every load searches again. JIS and SJIS come
  // after EUC-KR and reopen the Japanese files.
  struct {
    CharsetKind kind;
    int large, small;
  } cases[] = {{CHARSET_EUCJP, 24, 16}, {CHARSET_BIG5, 15, 15}, {CHARSET_GB, 23, 23},
               {CHARSET_EUCKR, 17, 17}, {CHARSET_JIS, 24, 16},  {CHARSET_SJIS, 24, 16}};
  auto set = MakeSet();
  EXPECT_EQ(set->Kind(), CHARSET_NONE);
  for (const auto& c : cases) {
    ASSERT_TRUE(set->LoadFontSet(c.kind, nullptr)) << c.kind;
    EXPECT_EQ(set->Kind(), c.kind);
    EXPECT_EQ(set->LargeFont()->GetHeight(), c.large) << c.kind;
    EXPECT_EQ(set->SmallFont()->GetHeight(), c.small) << c.kind;
    EXPECT_EQ(set->LargeFont()->GetBackgroundMode(), TRANSPARENT);
    EXPECT_EQ(set->SmallFont()->GetBackgroundMode(), TRANSPARENT);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(FontSetTest, ABig5LessonAfterAJapaneseOneUsesOneObjectForBoth) {
  AddFont("kanji24.hbf", 24);
  AddFont("JIS16.hbf", 16);
  AddFont("dxib5p.hbf", 16);
  auto set = MakeSet();
  ASSERT_TRUE(set->LoadFontSet(CHARSET_EUCJP, nullptr));
  CGlyphFont* large = set->LargeFont();
  // The Japanese kinds open two files, so they get two objects.
  EXPECT_NE(large, set->SmallFont());
  ASSERT_TRUE(set->LoadFontSet(CHARSET_EUCJP, nullptr));
  EXPECT_EQ(set->LargeFont(), large) << "the same kind keeps the loaded fonts";
  // Big5 names one file for both rows, so both rows hold one object.
  ASSERT_TRUE(set->LoadFontSet(CHARSET_BIG5, nullptr));
  EXPECT_EQ(set->LargeFont(), set->SmallFont());
  // LoadFontSet sets only the background mode, so this raster operation (kGlyphSourceAnd's value)
  // comes from the font object itself.
  EXPECT_EQ(set->LargeFont()->GetRasterOperation(), 0x008800C6u);
}

TEST_F(FontSetTest, AMissingFontIsStoodInForByTheOther) {
  // Only the small Japanese font exists: it stands in for the large one, and no error is reported.
  AddFont("JIS16.hbf", 16);
  auto set = MakeSet();
  ASSERT_TRUE(set->LoadFontSet(CHARSET_EUCJP, nullptr));
  EXPECT_EQ(set->LargeFont(), set->SmallFont());
  EXPECT_EQ(set->LargeFont()->GetHeight(), 16);
  EXPECT_TRUE(errors.empty());
}

TEST_F(FontSetTest, NoFontAtAllIsReportedAndRefused) {
  AddFont("kanji24.hbf", 24);
  auto set = MakeSet();
  ASSERT_TRUE(set->LoadFontSet(CHARSET_EUCJP, nullptr));
  CGlyphFont* kept = set->LargeFont();
  // No GB file exists in the folder, so both lookups fail.
  EXPECT_FALSE(set->LoadFontSet(CHARSET_GB, nullptr));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], L"Error Message: Unable to open font file.");
  EXPECT_EQ(set->Kind(), CHARSET_EUCJP) << "the loaded set stays";
  EXPECT_EQ(set->LargeFont(), kept);
}

TEST_F(FontSetTest, TheReadingRowGetsTheLargeFontWhenItFits) {
  AddFont("kanji24.hbf", 24);
  AddFont("JIS16.hbf", 16);
  auto set = MakeSet();
  // With nothing loaded there is no font to choose.
  EXPECT_EQ(set->ReadingFont(100), nullptr);
  ASSERT_TRUE(set->LoadFontSet(CHARSET_EUCJP, nullptr));
  // 31 is more than 24 + 6, while 30 is not.
  EXPECT_EQ(set->ReadingFont(31), set->LargeFont());
  EXPECT_EQ(set->ReadingFont(30), set->SmallFont());
}

}  // namespace
