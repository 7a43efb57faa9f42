/*
 * Tests the charset tables, the canonical-form reader and the two stroke sources. The table tests
 * pin known code points at the ends of each range and count the entries in each range. The source
 * test builds temporary folders with a good file, a refused file and an absent file, then checks
 * the report counts and the keys added to one shared set. It also checks how a KanjiVG stroke is
 * scaled into the unit box.
 */
#include "tools/strokemake/StrokeSources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testsupport/TempDir.h"

namespace strokemake {
namespace {

TEST(CharsetTableTest, IconvGivesTheKnownCharacters) {
  // JIS keys are row-and-cell codes such as 0x3021; GB keys are the character's two bytes, such as
  // 0xB0A1.
  CodeTable jis, gb;
  ASSERT_TRUE(BuildJisTable(jis));
  ASSERT_TRUE(BuildGbTable(gb));
  EXPECT_EQ(jis.at(0x3021), U'\u4E9C');  // the first kanji of level 1
  EXPECT_EQ(jis.at(0x2422), U'\u3042');  // hiragana a
  EXPECT_EQ(jis.at(0x2330), U'\uFF10');  // full-width 0
  EXPECT_EQ(jis.at(0x7426), U'\u7199');  // the last kanji of level 2
  // The code right after the last level-2 kanji has no entry.
  EXPECT_EQ(jis.count(0x7427), 0u);
  EXPECT_EQ(gb.at(0xB0A1), U'\u554A');
  EXPECT_EQ(gb.at(0xF7FE), U'\u9F44');
  size_t hanzi = 0;
  for (const auto& entry : gb) hanzi += IsGbHanzi(entry.first) ? 1 : 0;
  EXPECT_EQ(hanzi, 6763u);
}

TEST(CharsetTableTest, Big5AndKsKeysAreTheirBytes) {
  CodeTable big5, ks;
  ASSERT_TRUE(BuildBig5Table(big5));
  ASSERT_TRUE(BuildKsTable(ks));
  EXPECT_EQ(big5.at(0xA440), U'\u4E00');  // the first hanzi of level 1
  EXPECT_EQ(big5.at(0xA45D), U'\u4E5F');  // a trail byte below 0x80
  EXPECT_EQ(big5.at(0xC67E), U'\u7C72');  // the last of level 1
  EXPECT_EQ(big5.at(0xC940), U'\u4E42');  // the first of level 2
  EXPECT_EQ(big5.at(0xF9D5), U'\u9F98');  // the last of level 2
  // A trail byte of 0x7F has no entry in the table.
  EXPECT_EQ(big5.count(0xA47F), 0u);
  EXPECT_EQ(ks.at(0xCAA1), U'\u4F3D');
  EXPECT_EQ(ks.at(0xCBD0), U'\uF900');    // a compatibility ideograph, as iconv gives it
  EXPECT_EQ(ks.at(0xFDFE), U'\u8A70');
  size_t level1 = 0, level2 = 0, hanja = 0;
  for (const auto& entry : big5) {
    level1 += IsBig5Level1(entry.first) ? 1 : 0;
    level2 += IsBig5Level2(entry.first) ? 1 : 0;
  }
  for (const auto& entry : ks) hanja += IsKsHanja(entry.first) ? 1 : 0;
  EXPECT_EQ(level1, 5401u);
  EXPECT_EQ(level2, 7652u);
  EXPECT_EQ(hanja, 4888u);
}

TEST(CharsetTableTest, CanonicalFormsOfSingleCodePoints) {
  testsupport::TempDir dir;
  // Only decompositions to a single code point are kept. 00C0 decomposes to two code points, 00A0
  // has a tagged compatibility mapping and 4E00 has none, so those three map to themselves.
  dir.Write("UnicodeData.txt",
            "00C0;LATIN CAPITAL LETTER A WITH GRAVE;Lu;0;L;0041 0300;;;;N;;;;00E0;\n"
            "00A0;NO-BREAK SPACE;Zs;0;CS;<noBreak> 0020;;;;N;;;;;\n"
            "4E00;<CJK Ideograph, First>;Lo;0;L;;;;;N;;;;;\n"
            "F900;CJK COMPATIBILITY IDEOGRAPH-F900;Lo;0;L;8C48;;;;N;;;;;\n"
            "2126;OHM SIGN;Lu;0;L;03A9;;;;N;OHM;;;03C9;\n");
  CanonicalSingles singles;
  std::string error;
  ASSERT_TRUE(ReadCanonicalSingles(dir.Root() / "UnicodeData.txt", singles, error)) << error;
  EXPECT_EQ(Canonical(singles, U'\uF900'), U'\u8C48');
  EXPECT_EQ(Canonical(singles, U'\u2126'), U'\u03A9');
  EXPECT_EQ(Canonical(singles, U'\u00C0'), U'\u00C0');  // a sequence, not one character
  EXPECT_EQ(Canonical(singles, U'\u00A0'), U'\u00A0');  // a compatibility mapping
  EXPECT_EQ(Canonical(singles, U'\u4E00'), U'\u4E00');
  // A file whose only line has no decomposition yields no singles, and the reader returns false
  // for it, as it does for a missing file.
  dir.Write("empty.txt", "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n");
  EXPECT_FALSE(ReadCanonicalSingles(dir.Root() / "empty.txt", singles, error));
  EXPECT_FALSE(ReadCanonicalSingles(dir.Root() / "missing.txt", singles, error));
}

TEST(StrokeSourcesTest, FileNamesOfBothSources) {
  EXPECT_EQ(KanjiVgFileName(0x4E9C), "04e9c.svg");
  EXPECT_EQ(KanjiVgFileName(0x3042), "03042.svg");
  EXPECT_EQ(HanziFileName(0x554A), "\xE5\x95\x8A.json");
}

TEST(StrokeSourcesTest, ReadsWhatIsThereAndReportsTheRest) {
  testsupport::TempDir kanjivg, hanzi;
  // The relative cubic ends at 10.9 + 87.2 = 98.1, which scales to 0.9; 10.9 and 54.5 scale to 0.1
  // and 0.5.
  kanjivg.Write("04e00.svg",
                "<svg viewBox=\"0 0 109 109\"><path id=\"kvg:04e00-s1\" d=\"M10.9,54.5c20,0,60,0,87.2,0\"/></svg>");
  kanjivg.Write("04e8c.svg", "<svg><path d=\"M1,1 Q 3,3\"/></svg>");  // Q is not in KanjiVG's vocabulary
  // A UTF-8 file name, written directly: the test's C locale cannot widen it.
  std::ofstream(hanzi.Root() / "\xE4\xB8\x80.json") << "{\"medians\": [[[121, 393], [920, 401]]]}";
  // 4E00 has a good file, 4E8C a file the parser refuses and 4E9C no file, so the report shows one
  // added, one error and one missing.
  const CodeTable jis = {{0x306C, U'\u4E00'}, {0x4673, U'\u4E8C'}, {0x3021, U'\u4E9C'}};
  // Only 4E00 has a hanzi file, so 554A is counted as missing.
  const CodeTable gb = {{0xD2BB, U'\u4E00'}, {0xB0A1, U'\u554A'}};
  CStrokeFileSet set;
  const SourceReport japanese = AddKanjiVg(kanjivg.Root(), jis, set);
  EXPECT_EQ(japanese.added, 1u);
  EXPECT_EQ(japanese.missing, 1u);
  ASSERT_EQ(japanese.errors.size(), 1u);
  EXPECT_NE(japanese.errors[0].find("04e8c.svg"), std::string::npos);
  const SourceReport chinese = AddHanziWriter(hanzi.Root(), gb, set);
  EXPECT_EQ(chinese.added, 1u);
  EXPECT_EQ(chinese.missing, 1u);
  // Both sources add to the same set, each under its own table's key.
  EXPECT_TRUE(set.Has(0x306C));
  EXPECT_TRUE(set.Has(0xD2BB));

  CharacterShape shape;
  std::string error;
  ASSERT_TRUE(ReadKanjiVg(kanjivg.Root() / "04e00.svg", shape, error));
  ASSERT_EQ(shape.size(), 1u);
  EXPECT_NEAR(shape[0].front().x, 0.1, 1e-9);
  EXPECT_NEAR(shape[0].back().x, 0.9, 1e-9);
  EXPECT_NEAR(shape[0].back().y, 0.5, 1e-9);
}

}  // namespace
}  // namespace strokemake
