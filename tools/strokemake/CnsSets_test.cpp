/*
 * Tests reading hoek.json's class sequences and adding characters in Taiwan's order from two
 * drawing folders built in temporary directories. The fixture writes hanzi-writer medians and
 * KanjiVG SVG paths. Each test then calls AddInCnsOrder on a small code table and checks which
 * keys reach the CStrokeFileSet, what the report counts and the reason given for each key left
 * out.
 */
#include "tools/strokemake/CnsSets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testsupport/TempDir.h"

namespace strokemake {
namespace {

TEST(ClassSequencesTest, ReadsCharactersAndTheirDigits) {
  ClassSequences sequences;
  std::string error;
  // The keys are raw UTF-8 written as escapes, the second a four-byte sequence; the expected
  // values name them as U+5FC4 and U+20000.
  ASSERT_TRUE(ParseClassSequences("{\n    \"\xE5\xBF\x84\": \"424\",\n    \"\xF0\xA0\x80\x80\": \"1\"\n}", sequences,
                                  error))
      << error;
  EXPECT_EQ(sequences.at(U'\u5FC4'), (std::vector<int>{4, 2, 4}));
  EXPECT_EQ(sequences.at(U'\U00020000'), (std::vector<int>{1}));  // beyond the BMP
  // Each of these must fail and leave a message: empty text, an array, an empty object, a digit
  // string the parser refuses, a two-character key, a missing colon, a missing comma between
  // entries, and a key written as a JSON escape instead of raw UTF-8.
  for (const char* bad : {"", "[]", "{}", "{\"\xE5\xBF\x84\": \"426\"}", "{\"ab\": \"1\"}", "{\"\xE5\xBF\x84\" \"1\"}",
                          "{\"\xE5\xBF\x84\": \"1\" \"\xE5\xBF\x85\": \"2\"}", "{\"\\u5fc4\": \"1\"}"}) {
    EXPECT_FALSE(ParseClassSequences(bad, sequences, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// Three strokes in hanzi-writer's form (1024 box, y up from 900).
const char* const kHeartRadicalMainland =
    "{\"medians\": [[[205, 566], [184, 443]], [[410, 600], [480, 530]], [[307, 800], [307, -30]]]}";
const char* const kThreeHorizontals =
    "{\"medians\": [[[100, 700], [900, 700]], [[100, 500], [900, 500]], [[100, 300], [900, 300]]]}";

class AddInCnsOrderTest : public ::testing::Test {
 protected:
  // Only hanzi-writer files for U+5FC4 and U+4E09 and KanjiVG files for U+4E09 and U+4E8C exist.
  // So U+4E00 has no drawing in either folder, and U+4E8C has only a two-stroke KanjiVG drawing
  // against its three-class sequence.
  void SetUp() override {
    // U+5FC4 忄 drawn by hanzi-writer; U+4E09 三 only by KanjiVG, since its
    // hanzi-writer file here cannot be put in the order "222".
    std::ofstream(hanzi_.Root() / "\xE5\xBF\x84.json") << kHeartRadicalMainland;
    std::ofstream(hanzi_.Root() / "\xE4\xB8\x89.json") << kThreeHorizontals;
    kanjivg_.Write("04e09.svg",
                   "<svg><path d=\"M20,10L20,90\"/><path d=\"M50,10L50,90\"/><path d=\"M80,10L80,90\"/></svg>");
    kanjivg_.Write("04e8c.svg", "<svg><path d=\"M10,30L90,30\"/><path d=\"M10,70L90,70\"/></svg>");
    sequences_ = {{U'\u5FC4', {4, 2, 4}}, {U'\u4E09', {2, 2, 2}}, {U'\u4E8C', {1, 1, 2}}, {U'\u4E00', {1}}};
    // Maps the compatibility code point U+F900 to U+5FC4, so key 0xA1 is drawn from U+5FC4's file.
    singles_ = {{U'\uF900', U'\u5FC4'}};
  }
  testsupport::TempDir hanzi_, kanjivg_;
  ClassSequences sequences_;
  CanonicalSingles singles_;
};

TEST_F(AddInCnsOrderTest, OrdersWhatItCanAndSaysWhyItLeftTheRestOut) {
  const CodeTable table = {{0xA1, U'\uF900'},  // a compatibility ideograph: drawn as its canonical 忄
                           {0xA2, U'\u4E09'}, {0xA3, U'\u4E8C'}, {0xA4, U'\u4E00'}, {0xA5, U'\u4E01'},
                           {0x10, U'\u5FC4'}};  // outside the keys asked for
  CStrokeFileSet set;
  // Keys below 0xA0 fail the predicate, so 0x10 is neither added nor reported as left out.
  const CnsSetReport report = AddInCnsOrder(table, [](uint32_t key) { return key >= 0xA0; }, singles_, sequences_,
                                            {hanzi_.Root(), kanjivg_.Root()}, set);
  EXPECT_EQ(report.added, 2u);
  EXPECT_TRUE(set.Has(0xA1));
  EXPECT_TRUE(set.Has(0xA2));  // from KanjiVG
  EXPECT_FALSE(set.Has(0x10));
  // Left-out entries follow key order: 0xA3 for its stroke count, 0xA4 with no drawing, 0xA5 with
  // no sequence.
  ASSERT_EQ(report.leftOut.size(), 3u);
  EXPECT_EQ(report.leftOut[0].key, 0xA3u);
  EXPECT_NE(report.leftOut[0].reason.find("KanjiVG: stroke count differs, 2 drawn against 3"), std::string::npos)
      << report.leftOut[0].reason;
  EXPECT_EQ(report.leftOut[1].reason, "no drawing");
  EXPECT_EQ(report.leftOut[2].code, U'\u4E01');
  EXPECT_EQ(report.leftOut[2].reason, "no stroke sequence in hoek.json");

  // The reports folder does not exist yet and the write is still expected to succeed; each line
  // starts with the key as four lowercase hex digits.
  const std::filesystem::path list = hanzi_.Root() / "reports" / "left-out.txt";
  std::string error;
  ASSERT_TRUE(WriteLeftOut(list, report.leftOut, error)) << error;
  std::ifstream in(list);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("00a3 \xE4\xBA\x8C KanjiVG: stroke count differs", 0), 0u) << first;
}

TEST_F(AddInCnsOrderTest, ClassesThatCannotMatchAreReportedWithTheDrawnClasses) {
  CStrokeFileSet set;
  // With 224 neither source fits, so the one reason joins both sources' messages with "; ", each
  // listing the classes its drawing gave.
  sequences_[U'\u4E09'] = {2, 2, 4};  // neither drawing fits
  const CnsSetReport report = AddInCnsOrder({{0xA2, U'\u4E09'}}, [](uint32_t) { return true; }, singles_,
                                            sequences_, {hanzi_.Root(), kanjivg_.Root()}, set);
  ASSERT_EQ(report.leftOut.size(), 1u);
  EXPECT_EQ(report.leftOut[0].reason,
            "hanzi-writer: classes cannot be matched, drawn 1 1 1 against 224; "
            "KanjiVG: classes cannot be matched, drawn 2/3,5 2/3,5 2/3,5 against 224");
}

// A drawing whose classes match exactly is taken before one that needs a
// style variant, even from the second source.
TEST_F(AddInCnsOrderTest, AnExactDrawingBeatsOneWithAStyleVariant) {
  // 二 by hanzi-writer with a dot for its first stroke; KanjiVG's has two horizontals.
  std::ofstream(hanzi_.Root() / "\xE4\xBA\x8C.json")
      << "{\"medians\": [[[300, 600], [350, 550]], [[100, 300], [900, 300]]]}";
  sequences_[U'\u4E8C'] = {1, 1};
  testsupport::TempDir noKanjiVg;
  const struct {
    const char* name;
    std::filesystem::path kanjivg;
    size_t varied;
  } cases[] = {{"both drawings", kanjivg_.Root(), 0}, {"hanzi-writer's alone", noKanjiVg.Root(), 1}};
  // With both folders, KanjiVG's exact drawing is used and nothing counts as varied. Without
  // KanjiVG, hanzi-writer's dot must stand in as a style variant, giving one varied character and
  // one variant place.
  for (const auto& c : cases) {
    CStrokeFileSet set;
    const CnsSetReport report = AddInCnsOrder({{0xA3, U'\u4E8C'}}, [](uint32_t) { return true; }, singles_,
                                              sequences_, {hanzi_.Root(), c.kanjivg}, set);
    EXPECT_EQ(report.added, 1u) << c.name;
    EXPECT_EQ(report.varied, c.varied) << c.name;
    EXPECT_EQ(report.styleVariants, c.varied) << c.name;
  }
}

}  // namespace
}  // namespace strokemake
