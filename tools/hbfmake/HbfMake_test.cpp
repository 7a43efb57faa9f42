// hbfmake from a tiny BDF font written by the test (FreeType reads BDF as it
// reads PCF): the HBF that comes out gives each glyph back upright, in its
// cell, at the code the study program asks for.
#include <gtest/gtest.h>

#include <string>

#include "handheld/text/HbfFile.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "tools/hbfmake/FontRecipe.h"
#include "tools/hbfmake/HbfWriter.h"
#include "tools/hbfmake/PcfFace.h"

namespace {

// One 8 x 8 glyph at BDF code 0x2121: an "L", ink down the left column and
// along row 6, so that a flipped, mirrored or transposed copy shows.
const char kFixtureFont[] =
    "STARTFONT 2.1\n"
    "FONT -test-fixture-medium-r-normal--8-80-75-75-c-80-jisx0208.1983-0\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 -1\n"
    "STARTPROPERTIES 4\n"
    "PIXEL_SIZE 8\n"
    "FONT_ASCENT 7\n"
    "FONT_DESCENT 1\n"
    "COPYRIGHT \"test fixture\"\n"
    "ENDPROPERTIES\n"
    "CHARS 1\n"
    "STARTCHAR L\n"
    "ENCODING 8481\n"
    "SWIDTH 1000 0\n"
    "DWIDTH 8 0\n"
    "BBX 8 8 0 -1\n"
    "BITMAP\n80\n80\n80\n80\n80\n80\nFE\n00\n"
    "ENDCHAR\n"
    "ENDFONT\n";

bool InkAt(const uint8_t* glyph, int x, int y) {
  // Fetched glyphs are inverted: a 0 bit is ink.
  return !(glyph[y] & (0x80 >> x));
}

TEST(HbfMake, WritesGlyphsUprightAtTheCodesOfTheRecipe) {
  const struct {
    const char* scheme;
    uint8_t row;
    hbfmake::Byte2Span byte2;
    uint16_t mask;
    uint16_t code;  // the code whose glyph is the "L"
  } cases[] = {
      {"JISX0208", 0x21, {0x21, 0x7E}, 0xFFFF, 0x2121},
      // GB and KS X 1001 lessons carry the codes with the top bits set.
      {"GB2312", 0xA1, {0xA1, 0xFE}, 0x7F7F, 0xA1A1},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    dir.Write("fixture.bdf", kFixtureFont);
    hbfmake::PcfFace face;
    std::string error;
    ASSERT_TRUE(face.Open(fileio::WideToUtf8(dir.Path("fixture.bdf")), error)) << error;
    EXPECT_EQ(face.CellWidth(), 8);
    EXPECT_EQ(face.CellHeight(), 8);
    const hbfmake::FontRecipe recipe{"t.hbf", "t.bin", "fixture.bdf", c.scheme, c.row, c.row, {c.byte2}, c.mask};
    hbfmake::WriteResult result;
    ASSERT_TRUE(hbfmake::WriteHbfFont(recipe, face, "fixture.bdf", fileio::WideToUtf8(dir.Root().wstring()), result,
                                      error))
        << error;
    EXPECT_EQ(result.glyphs, 1) << c.scheme;
    EXPECT_EQ(result.cells, 94) << c.scheme;

    auto font = CHBFFile::Open(dir.Path("t.hbf"));
    ASSERT_NE(font, nullptr) << c.scheme;
    EXPECT_EQ(font->GetBitmapBox().width, 8);
    EXPECT_EQ(font->GetBitmapBox().yDisplacement, -1);
    std::vector<uint8_t> glyph(font->BitmapBytes());
    ASSERT_NE(font->GetBitmap(c.code, glyph.data()), nullptr) << c.scheme;
    std::string seen;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) seen += InkAt(glyph.data(), x, y) ? '#' : '.';
      seen += '\n';
    }
    EXPECT_EQ(seen,
              "#.......\n#.......\n#.......\n#.......\n#.......\n#.......\n#######.\n........\n")
        << c.scheme;
    ASSERT_NE(font->GetBitmap(static_cast<uint16_t>(c.code + 1), glyph.data()), nullptr);
    for (uint8_t byte : glyph) EXPECT_EQ(byte, 0xFF) << c.scheme << ": a code the source lacks is an empty cell";
  }
}

TEST(HbfMake, UnreadableSourceIsReported) {
  testsupport::TempDir dir;
  dir.Write("broken.pcf", "not a font");
  hbfmake::PcfFace face;
  std::string error;
  EXPECT_FALSE(face.Open(fileio::WideToUtf8(dir.Path("broken.pcf")), error));
  EXPECT_NE(error.find("broken.pcf"), std::string::npos) << error;
}

}  // namespace
