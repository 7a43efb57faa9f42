/*
 * Checks CHBFFile against small descriptions written into a temporary folder, together with a
 * font.bin whose glyphs carry their own number. Fetched bitmaps come back inverted, and
 * GlyphNumber turns them back, so each fetch can be checked against the glyph it should have
 * reached. A debug-text capture records the single message each refused open or failed fetch
 * produces. The tests cover parsing, bitmap file lookup and sharing, code-to-glyph numbering, the
 * inverted and transposed range flags, and the seek retry. The tests at the end read real fonts
 * from BM_DATA_DIR and skip when none is found.
 */
#include "handheld/text/HbfFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "handheld/text/HbfDebugText.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"

namespace {

// The parts of a small description; Text() puts them together in order.
struct FontText {
  // Width, height and x and y displacement; 16 x 16 one-bit pixels make the 32-byte glyphs that
  // OpenFont writes.
  std::string box = "16 16 0 -2";
  std::string properties;  // lines of a STARTPROPERTIES block; none when empty
  std::string chars = "CHARS 94\n";
  std::string byte2 = "HBF_BYTE_2_RANGE 0x21-0x7E\n";  // no byte-2 section when empty
  // One row of 94 codes at offset 0, matching the 94 glyphs that OpenFont writes by default.
  std::string codeRanges = "HBF_CODE_RANGE 0x2121-0x217E font.bin 0\n";
  std::string trailer = "COPYRIGHT \"free\"\n";

  // The order is fixed: header, box lines, optional properties, CHARS, optional byte-2 section,
  // code ranges, trailer, end line.
  std::string Text() const {
    std::string t = "HBF_START_FONT 1.1\nHBF_CODE_SCHEME JISX0208-1990\nFONT test16\nSIZE 16 75 75\n";
    t += "HBF_BITMAP_BOUNDING_BOX " + box + "\nFONTBOUNDINGBOX 16 16 0 -2\n";
    if (!properties.empty()) t += "STARTPROPERTIES 1\n" + properties + "ENDPROPERTIES\n";
    t += chars;
    if (!byte2.empty()) t += "HBF_START_BYTE_2_RANGES 1\n" + byte2 + "HBF_END_BYTE_2_RANGES\n";
    t += "HBF_START_CODE_RANGES 1\n" + codeRanges + "HBF_END_CODE_RANGES\n" + trailer + "HBF_END_FONT\n";
    return t;
  }
};

// `count` glyphs of `size` bytes; glyph n starts with n as two bytes, high first.
std::string NumberedGlyphs(int count, int size) {
  // Every byte after a glyph's two number bytes stays zero, so it comes back as 0xFF when fetched
  // inverted.
  std::string bytes(size_t(count) * size_t(size), '\0');
  for (int n = 0; n < count; ++n) {
    bytes[size_t(n) * size] = char(n >> 8);
    bytes[size_t(n) * size + 1] = char(n & 0xFF);
  }
  return bytes;
}

class HbfFileTest : public ::testing::Test {
 protected:
  // Writes the description and a bitmap file of `glyphs` numbered 16 x 16 glyphs.
  std::unique_ptr<CHBFFile> OpenFont(const std::string& description, int glyphs = 94) {
    // Each call rewrites font.bin, so the same test can open again with a different glyph count.
    dir.Write("font.bin", NumberedGlyphs(glyphs, 32));
    return CHBFFile::Open(dir.Write("test.hbf", description));
  }
  // The glyph number a fetch found (the first two bytes, inverted back).
  static int GlyphNumber(const uint8_t* bitmap) { return (uint8_t(~bitmap[0]) << 8) | uint8_t(~bitmap[1]); }

  testsupport::TempDir dir;
  // Collects the debug texts the reader emits during the test; loops call Clear so each case sees
  // only its own.
  ScopedHbfDebugCapture debug;
};

TEST_F(HbfFileTest, OpensAWellFormedFontAndKeepsItsFacts) {
  FontText text;
  // These lines test the properties block: a COMMENT line and a blank line inside it, and a quoted
  // value whose doubled quotes become one quote while the inner double blank is kept.
  text.properties = "FONT_ASCENT 14\nCOMMENT inside the block\n\nNOTICE \"say \"\"hi\"\"  there\"\n";
  auto font = OpenFont(text.Text());
  ASSERT_NE(font, nullptr) << debug.Last();
  // A well-formed font produces no debug text at all.
  EXPECT_TRUE(debug.Texts().empty());
  EXPECT_EQ(font->GetBitmapBox().width, 16);
  EXPECT_EQ(font->GetBitmapBox().yDisplacement, -2);
  EXPECT_EQ(font->Byte2Ranges().Count(), 94);
  EXPECT_EQ(font->GlyphCount(), 94);
  EXPECT_EQ(font->FindProperty(L"NOTICE"), L"say \"hi\"  there");
  EXPECT_EQ(font->FindProperty(L"HBF_CODE_SCHEME"), L"JISX0208-1990");
  EXPECT_EQ(font->FindProperty(L"COPYRIGHT"), L"free");
  EXPECT_FALSE(font->FindProperty(L"CHARS").has_value()) << "the CHARS line is skipped, not kept";
  EXPECT_FALSE(font->FindProperty(L"COMMENT").has_value());
  // Newest first: the trailer's property before the header's.
  ASSERT_GE(font->Properties().size(), 7u);
  EXPECT_EQ(font->Properties().front().name, L"COPYRIGHT");
  EXPECT_EQ(font->Properties().back().name, L"HBF_START_FONT");
}

TEST_F(HbfFileTest, UnquotedPropertyValuesHaveTheirBlanksSqueezed) {
  FontText text;
  // The leading blanks are dropped, and the run of spaces and tab between the words becomes one
  // space.
  text.trailer = "FAMILY_NAME   Mincho \t Bold\n";
  auto font = OpenFont(text.Text());
  ASSERT_NE(font, nullptr) << debug.Last();
  EXPECT_EQ(font->FindProperty(L"FAMILY_NAME"), L"Mincho Bold");
}

TEST_F(HbfFileTest, CrLfCommentsAndBlankLinesReadLikePlainLines) {
  std::string plain = FontText().Text();
  std::string decorated;
  for (char c : plain) {
    // Each line end becomes trailing blanks, CRLF, an empty line, a COMMENT line and a blanks-only
    // line, all of which the reader must pass over.
    if (c == '\n') decorated += "   \r\n\r\nCOMMENT a remark\r\n \t\r\n";
    else decorated += c;
  }
  auto font = OpenFont("COMMENT first\n" + decorated);
  ASSERT_NE(font, nullptr) << debug.Last();
  EXPECT_EQ(font->GlyphCount(), 94);
  // 0x2125 is the fifth code of the row, so it is glyph 4.
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x2125)), 4);
}

struct BadFont {
  const char* what;
  std::string description;
  std::string debugText;
};

std::vector<BadFont> BadFonts() {
  std::vector<BadFont> cases;
  // add builds a case from an edited FontText; replace edits one spot of an already built text.
  auto add = [&](const char* what, FontText t, std::string expected) { cases.push_back({what, t.Text(), expected}); };
  auto replace = [](std::string s, const std::string& from, const std::string& to) {
    // The `from` text must occur in `s`; with npos, std::string::replace throws out_of_range.
    return s.replace(s.find(from), from.size(), to);
  };
  const std::string good = FontText().Text();
  // A keyword must end at a blank; one more letter makes it a different word.
  cases.push_back({"keyword followed by a letter", replace(good, "HBF_START_FONT 1.1", "HBF_START_FONTS 1.1"),
                   "HBF_START_FONT expected"});
  cases.push_back({"lower-case keyword", replace(good, "FONT test16", "font test16"), "FONT expected"});
  cases.push_back({"missing SIZE", replace(good, "SIZE 16 75 75\n", ""), "SIZE expected"});
  cases.push_back({"box with three numbers", replace(good, "BOX 16 16 0 -2", "BOX 16 16 0"),
                   "HBF_BITMAP_BOUNDING_BOX expected"});
  cases.push_back({"font box missing", replace(good, "FONTBOUNDINGBOX 16 16 0 -2\n", ""), "FONTBOUNDINGBOX expected"});
  // The message prints width x height in decimal, so "0x16" here means 0 by 16.
  cases.push_back({"font box of zero width", replace(good, "FONTBOUNDINGBOX 16", "FONTBOUNDINGBOX 0"),
                   "illegal FONTBOUNDINGBOX dimensions 0x16"});
  FontText t;
  // The leading "0x10" is read as hexadecimal 16, which leaves a height of 0, hence "16x0".
  t.box = "0x10 0 0 0";
  add("zero height", t, "illegal HBF_BITMAP_BOUNDING_BOX dimensions 16x0");
  // 40000 parses as a number but is still refused as a width.
  t.box = "40000 16 0 0";
  add("width beyond 16 bits", t, "illegal HBF_BITMAP_BOUNDING_BOX dimensions 40000x16");
  t = FontText();
  t.byte2 = "HBF_BYTE_2_RANGE 0x21 0x7E\n";
  add("byte-2 range without dash", t, "HBF_BYTE_2_RANGE expected");
  t.byte2 = "HBF_BYTE_2_RANGE 0x7E-0x21\n";
  add("byte-2 range backwards", t, "HBF_BYTE_2_RANGE expected");
  // 0x17E does not fit in one byte, so the range is refused although it is in order.
  t.byte2 = "HBF_BYTE_2_RANGE 0x21-0x17E\n";
  add("byte-2 range beyond a byte", t, "HBF_BYTE_2_RANGE expected");
  cases.push_back({"no code range section", replace(good, "HBF_START_CODE_RANGES 1\n", ""),
                   "HBF_START_CODE_RANGES expected"});
  t = FontText();
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x217E font.bin\n";
  add("code range without offset", t, "syntax error in HBF_CODE_RANGE");
  // 0x1217E needs more than 16 bits.
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x1217E font.bin 0\n";
  add("code beyond 16 bits", t, "syntax error in HBF_CODE_RANGE");
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x2150 font.bin 0\nHBF_CODE_RANGE 0x2140-0x2160 font.bin 0\n";
  add("begins inside an earlier range", t, "code ranges overlap");
  // Sharing even the single code 0x2140 counts as overlap, whichever range is listed first.
  t.codeRanges = "HBF_CODE_RANGE 0x2140-0x2160 font.bin 0\nHBF_CODE_RANGE 0x2121-0x2140 font.bin 0\n";
  add("ends inside a later range", t, "code ranges overlap");
  t.codeRanges = "HBF_CODE_RANGE 0x2221-0x2121 font.bin 0\n";
  add("backwards code range", t, "illegal code range 0x2221-0x2121");
  t.codeRanges = "HBF_CODE_RANGE 0x2120-0x2130 font.bin 0\n";
  // 0x20 lies below the byte-2 range 0x21-0x7E.
  add("start code outside byte 2", t, "illegal start code 0x2120");
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x217F font.bin 0\n";
  // The message prints the code in lower-case hex.
  add("finish code outside byte 2", t, "illegal finish code 0x217f");
  t = FontText();
  // With no trailer, HBF_END_FONT is the last line, so the two cases below can remove it or cut
  // off its line end.
  t.trailer = "";
  std::string noEnd = t.Text();
  cases.push_back({"no HBF_END_FONT", replace(noEnd, "HBF_END_FONT\n", ""), "unexpected end of file"});
  cases.push_back({"last line without line end", replace(noEnd, "HBF_END_FONT\n", "HBF_END_FONT"),
                   "unexpected end of file"});
  // STARTPROPERTIES with no ENDPROPERTIES swallows the rest of the file.
  cases.push_back({"properties never end", replace(good, "CHARS 94", "STARTPROPERTIES 1\nA 1"),
                   "unexpected end of file"});
  return cases;
}

TEST_F(HbfFileTest, RefusesEachBadDescriptionWithItsDebugText) {
  for (const BadFont& bad : BadFonts()) {
    debug.Clear();
    EXPECT_EQ(OpenFont(bad.description), nullptr) << bad.what;
    // A refused description produces exactly one message.
    ASSERT_EQ(debug.Texts().size(), 1u) << bad.what;
    EXPECT_EQ(debug.Last(), bad.debugText) << bad.what;
  }
}

TEST_F(HbfFileTest, ShortBitmapFilesAreNamedWithTheRoomTheyHave) {
  // Glyphs are 32 bytes. Ten glyphs (320 bytes) hold codes 0x2121-0x212A, and 95 glyphs reach one
  // code into row 0x22. Offset 0x1000 (4096) lies past the end, and offset 300 leaves 20 bytes,
  // less than one glyph; that offset is printed as four hex digits.
  struct Case {
    std::string range;
    int glyphs;
    std::string expected;  // after "bitmap file '<path>' "
  } cases[] = {
      {"HBF_CODE_RANGE 0x2121-0x217E font.bin 0", 10, "is too short - code range appears to be 0x2121-0x212a"},
      // The file's room ends inside the next row of the font.
      {"HBF_CODE_RANGE 0x2121-0x227E font.bin 0", 95, "is too short - code range appears to be 0x2121-0x2221"},
      // Room for exactly one row: the last code it holds, not the code before
      // the next row's first (0x2220 lies in no byte-2 range).
      {"HBF_CODE_RANGE 0x2121-0x227E font.bin 0", 94, "is too short - code range appears to be 0x2121-0x217e"},
      {"HBF_CODE_RANGE 0x2121-0x2121 font.bin 0x1000", 10, "is shorter than offset 0x1000"},
      {"HBF_CODE_RANGE 0x2121-0x2121 font.bin 300", 10, "too short: no room for any bitmaps at offset 0x012c"},
  };
  for (const Case& c : cases) {
    debug.Clear();
    FontText t;
    t.codeRanges = c.range + "\n";
    EXPECT_EQ(OpenFont(t.Text(), c.glyphs), nullptr) << c.range;
    ASSERT_EQ(debug.Texts().size(), 1u) << c.range;
    // The full path differs from machine to machine, so only the start of the message and the text
    // after the file name are matched.
    EXPECT_EQ(debug.Last().substr(0, 13), "bitmap file '") << debug.Last();
    EXPECT_NE(debug.Last().find("font.bin' " + c.expected), std::string::npos) << debug.Last();
  }
}

TEST_F(HbfFileTest, AFailedOpenClosesTheBitmapFilesItOpened) {
  // The file is opened for the first range; the second range fails the open.
  // An open handle would keep the file from being removed on Windows.
  struct {
    const char* what;
    std::string ranges;
  } cases[] = {
      {"overlap", "HBF_CODE_RANGE 0x2121-0x2130 font.bin 0\nHBF_CODE_RANGE 0x2125-0x2140 font.bin 0\n"},
      {"file too short", "HBF_CODE_RANGE 0x2121-0x2121 font.bin 0\nHBF_CODE_RANGE 0x2221-0x227E font.bin 32\n"},
      {"syntax", "HBF_CODE_RANGE 0x2121-0x2121 font.bin 0\nHBF_CODE_RANGE 0x2221\n"},
  };
  for (const auto& c : cases) {
    FontText t;
    t.codeRanges = c.ranges;
    // Ten glyphs leave the second "file too short" range 288 bytes at offset 32, room for 9 of its
    // 94 codes.
    EXPECT_EQ(OpenFont(t.Text(), 10), nullptr) << c.what;
    // Removal succeeds only when no handle to font.bin remains; OpenFont writes the file again on
    // the next round.
    EXPECT_TRUE(fileio::RemoveFile(dir.Path("font.bin"))) << c.what;
  }
  auto font = OpenFont(FontText().Text());
  ASSERT_NE(font, nullptr) << debug.Last();
  // Destroying the font must close its bitmap file.
  font.reset();
  EXPECT_TRUE(fileio::RemoveFile(dir.Path("font.bin"))) << "closed with the font";
}

// Names and values are bytes widened one by one, not UTF-8: a bitmap file
// named with the byte 0xE9 is the file "caf\u00e9.bin".
TEST_F(HbfFileTest, NamesAndValuesAreWidenedByteByByte) {
  FontText t;
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x217E caf\xE9.bin 0\n";
  t.trailer = "COPYRIGHT \"\xA9 Tollivane\"\n";
  const std::string glyphs = NumberedGlyphs(94, 32);
  fileio::CoreFile bitmaps;  // named through the core's own wide-to-native mapping
  // The file is named with U+00E9, so the open succeeds only if the description's byte 0xE9 is
  // widened to that same character.
  ASSERT_TRUE(bitmaps.CreateNew(dir.Root().wstring() + L"/caf\u00e9.bin"));
  ASSERT_EQ(bitmaps.Write(glyphs.data(), glyphs.size()), glyphs.size());
  bitmaps.Close();
  auto font = CHBFFile::Open(dir.Write("test.hbf", t.Text()));
  ASSERT_NE(font, nullptr) << debug.Last();
  // The byte 0xA9 likewise becomes U+00A9.
  EXPECT_EQ(font->FindProperty(L"COPYRIGHT"), L"\u00a9 Tollivane");
}

TEST_F(HbfFileTest, AMissingBitmapFileIsNamedByItsJoinedPath) {
  FontText t;
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x217E missing.bin 0\n";
  EXPECT_EQ(OpenFont(t.Text()), nullptr);
  // The message shows the joined path in UTF-8; the joining rules are checked in the test below.
  const std::wstring expected = JoinHbfBitmapPath(dir.Path("test.hbf"), L"missing.bin");
  EXPECT_EQ(debug.Last(), "can't open bitmap file '" + fileio::WideToUtf8(expected) + "'");
}

// A name with a drive is kept as it is. A name starting with a backslash takes the description's
// drive, or stays rooted when the description has no drive. A relative name joins the
// description's folder, with either slash kind accepted, and is left alone when the description
// has no folder.
TEST(HbfBitmapPath, IsJoinedWithTheDescriptionsFolderOrDrive) {
  struct {
    const wchar_t* description;
    const wchar_t* name;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\fonts\\k24.hbf", L"k24.bin", L"C:\\fonts\\k24.bin"},
      {L"C:\\fonts\\k24.hbf", L"D:\\other\\k24.bin", L"D:\\other\\k24.bin"},
      {L"C:\\fonts\\k24.hbf", L"\\top.bin", L"C:\\top.bin"},
      {L"\\Windows\\k24.hbf", L"\\top.bin", L"\\top.bin"},
      {L"\\Windows\\k24.hbf", L"sub\\k24.bin", L"\\Windows\\sub\\k24.bin"},
      {L"k24.hbf", L"k24.bin", L"k24.bin"},
      {L"/usr/share/k24.hbf", L"k24.bin", L"/usr/share/k24.bin"},
      {L"C:\\a/b\\c/k24.hbf", L"k24.bin", L"C:\\a/b\\c/k24.bin"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinHbfBitmapPath(c.description, c.name), c.expected) << c.description;
}

TEST_F(HbfFileTest, FindsTheBitmapBesideADescriptionInAnotherFolderAndSharesItsHandle) {
  // 188 glyphs make two full rows of 94.
  dir.Write("sub/font.bin", NumberedGlyphs(188, 32));
  FontText t;
  // The second row's range is listed first; 3008 = 94 * 32 is where glyph 94 starts.
  t.codeRanges = "HBF_CODE_RANGE 0x2221-0x227E font.bin 3008\nHBF_CODE_RANGE 0x2121-0x217E font.bin 0\n";
  auto font = CHBFFile::Open(dir.Write("sub/test.hbf", t.Text()));
  ASSERT_NE(font, nullptr) << debug.Last();
  // Both ranges name font.bin, so one open file serves both.
  EXPECT_EQ(font->BitmapFiles().size(), 1u);
  ASSERT_EQ(font->CodeRanges().size(), 2u);
  EXPECT_EQ(font->CodeRanges()[0].first, 0x2121) << "ranges given out of order are sorted";
  // 0x2221 reads at offset 3008, which holds glyph 94.
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x2221)), 94);
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x217E)), 93);
}

TEST_F(HbfFileTest, LinearIndexCountsOnlyValidSecondBytes) {
  FontText t;
  // High bytes 0x21 through 0x30 make 16 rows of 94 codes.
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x307E font.bin 0\n";
  auto font = OpenFont(t.Text(), 94 * 16);
  ASSERT_NE(font, nullptr) << debug.Last();
  // The index counts from high byte 0: 94 * 0x30 + 0 = 4512.
  EXPECT_EQ(font->Byte2Ranges().LinearIndex(0x3021), 94 * 0x30);
  // The range's first code 0x2121 has index 94 * 0x21 = 3102, and 4512 - 3102 = 1410, which is 15
  // full rows in.
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x3021)), 1410);
  // The last code of the range is glyph 94 * 16 - 1 = 1503.
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x307E)), 94 * 16 - 1);
}

TEST_F(HbfFileTest, WithoutByte2SectionEverySecondByteIsValid) {
  FontText t;
  t.byte2.clear();
  t.codeRanges = "HBF_CODE_RANGE 0x0100-0x01FF font.bin 0\n";
  auto font = OpenFont(t.Text(), 256);
  ASSERT_NE(font, nullptr) << debug.Last();
  // With no byte-2 section, all 256 low bytes count, so 0x0100-0x01FF is one row of 256 glyphs.
  EXPECT_EQ(font->Byte2Ranges().Count(), 256);
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x0100)), 0);
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x01FF)), 255);
}

TEST_F(HbfFileTest, SeveralByte2RangesNumberGlyphsAcrossTheirGaps) {
  FontText t;
  // Big5-like: 0x40-0x7E and 0xA1-0xFE, given in reverse order.
  t.byte2 = "HBF_BYTE_2_RANGE 0xA1-0xFE\nHBF_BYTE_2_RANGE 0x40-0x7E\n";
  t.codeRanges = "HBF_CODE_RANGE 0xA440-0xA5FE font.bin 0\n";
  auto font = OpenFont(t.Text(), 2 * 157);
  ASSERT_NE(font, nullptr) << debug.Last();
  // The 63 codes of 0x40-0x7E are numbered before the 94 of 0xA1-0xFE, although the two ranges are
  // listed the other way round.
  EXPECT_EQ(font->Byte2Ranges().Count(), 63 + 94);
  // 0xA4A1 is the first code after the gap, so it follows the 63 low codes as glyph 63.
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0xA4A1)), 63);
  // 0xA540 starts the next row, at 63 + 94 = 157.
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0xA540)), 157);
  debug.Clear();
  // 0x80 lies between the two byte-2 ranges; it fails quietly, like a low byte outside byte 2.
  EXPECT_EQ(font->GetBitmap(0xA480), nullptr) << "a low byte in the gap";
  EXPECT_TRUE(debug.Texts().empty());
}

TEST_F(HbfFileTest, FetchErrorsLeaveTheFontUsable) {
  auto font = OpenFont(FontText().Text());
  ASSERT_NE(font, nullptr) << debug.Last();
  EXPECT_EQ(font->GetBitmap(0x2120), nullptr);
  EXPECT_TRUE(debug.Texts().empty()) << "a low byte outside byte 2 is no error";
  // 0x3021 has valid bytes but lies in no code range, so it fails with a message.
  EXPECT_EQ(font->GetBitmap(0x3021), nullptr);
  EXPECT_EQ(debug.Last(), "code 0x3021 out of range");
  // The font still works after both failures.
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x2122)), 1);
  std::vector<uint8_t> own(font->BitmapBytes());
  // With a caller buffer, GetBitmap writes into that buffer and returns it.
  EXPECT_EQ(font->GetBitmap(0x2123, own.data()), own.data());
  EXPECT_EQ(GlyphNumber(own.data()), 2);
}

TEST_F(HbfFileTest, GlyphSizeFollowsTheBox) {
  struct {
    const char* box;
    size_t bytes;
  } cases[] = {{"16 16 0 0", 32}, {"24 24 0 0", 72}, {"12 12 0 0", 24}, {"1 1 0 0", 1}, {"17 3 0 0", 9}};
  for (const auto& c : cases) {
    FontText t;
    t.box = c.box;
    t.codeRanges = "HBF_CODE_RANGE 0x2121-0x2121 font.bin 0\n";
    // Three 32-byte glyphs (96 bytes) cover the largest glyph here, which is 72 bytes.
    auto font = OpenFont(t.Text(), 3);
    ASSERT_NE(font, nullptr) << c.box << ": " << debug.Last();
    EXPECT_EQ(font->BitmapBytes(), c.bytes) << c.box;
    ASSERT_NE(font->GetBitmap(0x2121), nullptr) << c.box;
  }
}

TEST_F(HbfFileTest, InvertedRangesComeBackAsStoredOthersInverted) {
  FontText t;
  // Both ranges read the same 32 bytes at offset 0. Only the word Inverted keeps the stored bytes;
  // an unknown word such as x leaves the range fetched inverted.
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x2121 font.bin 0 Inverted\nHBF_CODE_RANGE 0x2122-0x2122 font.bin 0 x\n";
  dir.Write("font.bin", std::string("\x0F\xA5") + std::string(30, '\x01'));
  auto font = CHBFFile::Open(dir.Write("test.hbf", t.Text()));
  ASSERT_NE(font, nullptr) << debug.Last();
  const uint8_t* stored = font->GetBitmap(0x2121);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored[0], 0x0F);
  EXPECT_EQ(stored[1], 0xA5);
  EXPECT_EQ(stored[31], 0x01);
  const uint8_t* flipped = font->GetBitmap(0x2122);
  ASSERT_NE(flipped, nullptr);
  EXPECT_EQ(flipped[0], 0xF0);
  EXPECT_EQ(flipped[1], 0x5A);
  EXPECT_EQ(flipped[31], 0xFE);
}

TEST_F(HbfFileTest, TransposedGlyphsAreTurnedIntoRows) {
  // A 10 x 12 glyph stored column by column: 10 columns of 2 bytes. Ink at
  // (column 0, row 0), (column 9, row 11) and all of column 3.
  std::string columns(20, '\0');
  // Column c takes bytes 2c and 2c+1, rows from the top bit down; 0x80 in byte 0 is column 0, row
  // 0.
  columns[0] = char(0x80);
  columns[18] = 0x00;
  columns[19] = char(0x10);  // column 9, row 8 + 3 = 11
  columns[6] = char(0xFF);
  columns[7] = char(0xF0);  // column 3, rows 0..11
  dir.Write("font.bin", columns);
  FontText t;
  t.box = "10 12 0 0";
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x2121 font.bin 0 Transposed\n";
  auto font = CHBFFile::Open(dir.Write("test.hbf", t.Text()));
  ASSERT_NE(font, nullptr) << debug.Last();
  const uint8_t* rows = font->GetBitmap(0x2121);
  ASSERT_NE(rows, nullptr);
  // Ink is a clear bit because fetched rows come back inverted; a 10-pixel row takes 2 bytes.
  auto ink = [&](int column, int row) { return !(rows[row * 2 + column / 8] & (0x80 >> (column % 8))); };
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 10; ++column) {
      bool expected = column == 3 || (column == 0 && row == 0) || (column == 9 && row == 11);
      EXPECT_EQ(ink(column, row), expected) << "column " << column << " row " << row;
    }
  }
}

TEST_F(HbfFileTest, AFailedSeekIsRetriedOnceAfterTheWait) {
  FontText t;
  // The first glyph lies before the start of the file and can never be reached.
  t.codeRanges = "HBF_CODE_RANGE 0x2121-0x2122 font.bin -32\n";
  auto font = OpenFont(t.Text(), 1);
  ASSERT_NE(font, nullptr) << debug.Last();
  std::vector<unsigned> waits;
  // The replacement wait records the milliseconds asked for instead of sleeping.
  font->SetSeekRetryWait([&](unsigned ms) { waits.push_back(ms); });
  EXPECT_EQ(font->GetBitmap(0x2121), nullptr);
  EXPECT_EQ(debug.Last(), "seek error on code 0x2121");
  // One wait of 250 ms comes between the failed seek and its single retry.
  EXPECT_EQ(waits, std::vector<unsigned>{250});
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x2122)), 0);
  EXPECT_EQ(waits.size(), 1u) << "a seek that works does not wait";
}

TEST_F(HbfFileTest, AFileThatShrankGivesAReadError) {
  auto font = OpenFont(FontText().Text());
  ASSERT_NE(font, nullptr) << debug.Last();
  std::error_code error;
  // 40 bytes keep glyph 0 (bytes 0 to 31) whole and leave only 8 of glyph 1's 32 bytes.
  std::filesystem::resize_file(std::filesystem::path(dir.Path("font.bin")), 40, error);
  if (error) GTEST_SKIP() << "the platform keeps an open file from shrinking";
  EXPECT_EQ(GlyphNumber(font->GetBitmap(0x2121)), 0);
  EXPECT_EQ(font->GetBitmap(0x2122), nullptr);
  EXPECT_EQ(debug.Last(), "read error on code 0x2122");
}

TEST_F(HbfFileTest, CloseLeavesAFontThatAnswersNothing) {
  auto font = OpenFont(FontText().Text());
  ASSERT_NE(font, nullptr);
  font->Close();
  // Close gives up the bitmap files, and later fetches find nothing.
  EXPECT_TRUE(font->BitmapFiles().empty());
  EXPECT_EQ(font->GetBitmap(0x2121), nullptr);
}

TEST_F(HbfFileTest, AMissingDescriptionIsNull) {
  EXPECT_EQ(CHBFFile::Open(dir.Path("none.hbf")), nullptr);
  // A folder path cannot be opened as a description either.
  EXPECT_EQ(CHBFFile::Open(dir.Root().wstring()), nullptr);
}

}  // namespace

namespace {

// The fonts that tools/hbfmake makes into the data folder.
TEST(HbfRealFonts, TheLessonsFirstCodesHaveInk) {
  const char* folder = std::getenv("BM_DATA_DIR");
  // The test skips when the variable is unset or empty.
  if (!folder || !*folder) GTEST_SKIP() << "BM_DATA_DIR is not set";
  struct {
    const char* file;
    uint16_t code;
    int width, height;
  } cases[] = {
      {"kanji24.hbf", 0x3021, 24, 24}, {"JIS16.hbf", 0x3021, 16, 16},     {"dxib5p.hbf", 0xA440, 16, 15},
      {"dxi24.hbf", 0xB0A1, 24, 24},   {"uwksc-16.hbf", 0xB0A1, 16, 16},
  };
  int found = 0;
  for (const auto& c : cases) {
    const std::wstring path = fileio::Utf8ToWide(std::string(folder) + "/" + c.file);
    auto font = CHBFFile::Open(path);
    // A font missing from the folder is passed over; the test skips only when no font is found.
    if (!font) continue;
    ++found;
    EXPECT_EQ(font->GetBitmapBox().width, c.width) << c.file;
    EXPECT_EQ(font->GetBitmapBox().height, c.height) << c.file;
    std::vector<uint8_t> glyph(font->BitmapBytes());
    ASSERT_NE(font->GetBitmap(c.code, glyph.data()), nullptr) << c.file;
    int ink = 0;
    // Fetched bits are 0 for ink, so counting the set bits of each inverted byte counts ink
    // pixels.
    for (size_t i = 0; i < glyph.size(); ++i) ink += std::popcount(uint8_t(~glyph[i]));
    EXPECT_GT(ink, 8) << c.file << " has almost no ink at its first code";
    // More than half ink suggests the glyph was read the wrong way round.
    EXPECT_LT(ink, c.width * c.height / 2) << c.file << " is mostly ink: inverted?";
  }
  if (found == 0) GTEST_SKIP() << "no font in " << folder;
}

// Ink counted over part of a fetched (inverted) glyph.
struct GlyphInk {
  const std::vector<uint8_t>& bits;
  int width, height;
  bool At(int x, int y) const {
    // Rows are padded to whole bytes, the same layout as BitmapBytes.
    const size_t rowBytes = (size_t(width) + 7) / 8;
    return !(bits[size_t(y) * rowBytes + size_t(x) / 8] & (0x80 >> (x % 8)));
  }
  // The box around every ink pixel: left, top, right, bottom (inclusive).
  std::array<int, 4> Box() const {
    // The box starts empty (left past right), so a glyph with no ink returns right < left, which
    // the callers check.
    std::array<int, 4> box = {width, height, -1, -1};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y)) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
  }
  int Count(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += At(x, y) ? 1 : 0;
    return n;
  }
};

// Every source font comes out upright and unmirrored: "one" is a wide
// stroke, not a tall one (a transposed font), and the corner bracket has its
// corner at the top left of its ink (a flipped or mirrored font has ink at
// the bottom right).
TEST(HbfRealFonts, GlyphsAreUprightAndNotMirrored) {
  const char* folder = std::getenv("BM_DATA_DIR");
  if (!folder || !*folder) GTEST_SKIP() << "BM_DATA_DIR is not set";
  struct {
    const char* file;
    uint16_t one, bracket;
  } cases[] = {
      {"kanji24.hbf", 0x306C, 0x2156}, {"JIS16.hbf", 0x306C, 0x2156},    {"dxib5p.hbf", 0xA440, 0xA175},
      {"dxi24.hbf", 0xD2BB, 0xA1B8},   {"uwksc-16.hbf", 0xECE9, 0xA1B8},
  };
  int found = 0;
  for (const auto& c : cases) {
    auto font = CHBFFile::Open(fileio::Utf8ToWide(std::string(folder) + "/" + c.file));
    if (!font) continue;
    ++found;
    const int w = font->GetBitmapBox().width, h = font->GetBitmapBox().height;
    std::vector<uint8_t> glyph(font->BitmapBytes());
    ASSERT_NE(font->GetBitmap(c.one, glyph.data()), nullptr) << c.file;
    const std::array<int, 4> one = GlyphInk{glyph, w, h}.Box();
    ASSERT_GE(one[2], one[0]) << c.file << ": no ink in one";
    // For example, a stroke 20 pixels wide and 2 tall passes, since 20 >= 3 * 2.
    EXPECT_GE(one[2] - one[0] + 1, 3 * (one[3] - one[1] + 1)) << c.file << ": one is not a wide stroke";

    ASSERT_NE(font->GetBitmap(c.bracket, glyph.data()), nullptr) << c.file;
    const GlyphInk bracket{glyph, w, h};
    const std::array<int, 4> box = bracket.Box();
    ASSERT_GE(box[2], box[0]) << c.file << ": no ink in the bracket";
    // A box of x 4..19 and y 3..20 gives midX 11 and midY 11, so the bottom-right quadrant is x
    // 12..19, y 12..20.
    const int midX = (box[0] + box[2]) / 2, midY = (box[1] + box[3]) / 2;
    const int topLeft = bracket.Count(box[0], box[1], midX, midY);
    const int bottomRight = bracket.Count(midX + 1, midY + 1, box[2], box[3]);
    EXPECT_GT(topLeft, 0) << c.file;
    // An upright corner bracket has no ink below and to the right of the middle of its ink box.
    EXPECT_EQ(bottomRight, 0) << c.file << ": the bracket's corner is not at its top left";
  }
  if (found == 0) GTEST_SKIP() << "no font in " << folder;
}

}  // namespace
