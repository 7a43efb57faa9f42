/*
 * Tests the lessonmake steps from single KANJIDIC and EDICT lines through formatted lesson lines
 * to whole lesson sets, then writes a generated file to a temporary folder and loads it with the
 * study program's CLessonDeck. This checks that the bytes match what the deck reads, not only what
 * the generator means to write.
 */
#include "tools/lessonmake/LessonSet.h"

#include <gtest/gtest.h>

#include "handheld/app/LessonDeck.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "tools/lessonmake/LessonLine.h"

namespace lessonmake {
namespace {

// EUC-JP: 一 B0EC, 食 BFA9, 学 B3D8, 校 B9BB, 猫 C7AD; kana as named.
const std::string kIchi = "\xB0\xEC";
const std::string kTaberu = "\xBF\xA9\xA4\xD9\xA4\xEB";       // 食べる
const std::string kTaberuKana = "\xA4\xBF\xA4\xD9\xA4\xEB";   // たべる
const std::string kGakkou = "\xB3\xD8\xB9\xBB";               // 学校
const std::string kGakkouKana = "\xA4\xAC\xA4\xC3\xA4\xB3\xA4\xA6";

TEST(Lessonmake, KanjidicLineGivesGradeReadingsAndMeanings) {
  // Besides the grade and two on readings, the line holds a reading with a trailing dash, one with
  // a dot, one with a leading dash and, after T1, a name reading that must be ignored.
  std::string line = kIchi + " 306C U4e00 B1 G1 S1 F2 \xA5\xA4\xA5\xC1 \xA5\xA4\xA5\xC4 \xA4\xD2\xA4\xC8- "
                             "\xA4\xD2\xA4\xC8.\xA4\xC4 -\xA4\xC4 T1 \xA4\xAB\xA4\xBA {one} {one radical (no.1)} ";
  auto record = ParseKanjidicLine(line);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->kanji, kIchi);
  EXPECT_EQ(record->grade, 1);
  std::vector<std::string> readings = {"\xA5\xA4\xA5\xC1", "\xA5\xA4\xA5\xC4", "\xA4\xD2\xA4\xC8",
                                       "\xA4\xD2\xA4\xC8\xA4\xC4", "\xA4\xC4"};
  // The dash and dot forms collapse to their kana alone, and the reading after T1 is absent.
  EXPECT_EQ(record->readings, readings) << "dots and dashes dropped, each once, name readings left out";
  EXPECT_EQ(record->meanings, std::vector<std::string>({"one", "one radical (no.1)"}));
  EXPECT_FALSE(ParseKanjidicLine("# KANJIDIC comment"));
}

TEST(Lessonmake, EdictLineLosesTagsAndTheCommonMark) {
  // Both tag groups are stripped from the first two senses, and "(P)" only sets common without
  // becoming a sense.
  auto word = ParseEdictLine(kTaberu + " [" + kTaberuKana +
                             "] /(v1,vt) (1) to eat/(v1,vt) (2) to live on (e.g. a salary)/to live off/(P)/");
  ASSERT_TRUE(word);
  EXPECT_TRUE(word->common);
  EXPECT_EQ(word->written, kTaberu);
  EXPECT_EQ(word->reading, kTaberuKana);
  EXPECT_EQ(word->senses, std::vector<std::string>({"to eat", "to live on (e.g. a salary)", "to live off"}));
  // A kana-only entry has no brackets, so the reading stays empty.
  auto kana = ParseEdictLine("\xA4\xA2 /(int) ah/");
  ASSERT_TRUE(kana);
  EXPECT_FALSE(kana->common);
  EXPECT_EQ(kana->reading, "");
  // The cross reference holds EUC-JP bytes, so the whole sense is rejected.
  EXPECT_EQ(CleanSense("(See \xBF\xA9\xA4\xA6) to eat"), "") << "a meaning holds single-byte text only";
  // The "{comp}" tag and outer spaces go, and the inner "/" becomes ",".
  EXPECT_EQ(CleanSense(" {comp} input/output "), "input,output");
}

TEST(Lessonmake, LinesAreTheEditorsFormAndFitItsLineLimit) {
  EXPECT_EQ(FormatLessonLine(kIchi, {"\xA4\xA2", "\xA4\xA4"}, {"one", "single"}),
            kIchi + " [\xA4\xA2/\xA4\xA4] /one/single/\r\n");
  // 200 senses of 19 bytes each far exceed the limit, forcing senses to be dropped.
  std::vector<std::string> many(200, "a rather long sense");
  std::string line = FormatLessonLine(kIchi, {}, many);
  // Two more bytes are allowed for the CR LF outside the limit.
  EXPECT_LE(line.size(), kMaxLineBytes + 2);
  EXPECT_EQ(line.substr(line.size() - 3), "/\r\n");
  EXPECT_EQ(FormatLessonLine(kIchi, {}, {}), "") << "the editor skips a line without a meaning";
}

// The lessons as the study program reads them.
TEST(Lessonmake, WordLessonsLoadInTheStudyProgram) {
  std::vector<KanjiRecord> kanji = {
      {kIchi, 1, {}, {"one"}},
      {"\xBF\xA9", 2, {}, {"eat"}},  // 食
      {"\xB3\xD8", 1, {}, {"study"}},
      {"\xB9\xBB", 1, {}, {"school"}},
      {"\xC7\xAD", 8, {}, {"cat"}},  // 猫: secondary school
  };
  std::vector<EdictWord> words = {
      {kTaberu, kTaberuKana, {"to eat", "to live on"}, true},
      {kGakkou, kGakkouKana, {"school"}, true},
      {"\xC7\xAD", "\xA4\xCD\xA4\xB3", {"cat"}, true},  // kanji beyond grade 6
      {kIchi, "\xA4\xA4\xA4\xC1", {"one"}, false},      // not a common word
      {"\xA4\xA2", "\xA4\xA2", {"ah"}, true},           // no kanji
  };
  // The grade of 食べる comes from 食 (grade 2); 学校 has two grade 1 kanji; 猫 is grade 8, the uncommon
  // and kana-only words are skipped, so grade 6 stays empty.
  LessonFiles files = MakeWordLessons(kanji, words);
  EXPECT_EQ(files.entries["words-grade1.kf"], 1);
  EXPECT_EQ(files.entries["words-grade2.kf"], 1);
  EXPECT_EQ(files.entries["words-grade6.kf"], 0);
  // All six word files exist even when empty, because each is added with an empty line first.
  EXPECT_EQ(files.contents.size(), 6u);

  testsupport::TempDir dir;
  CRandomGenerator random;
  // Writing the file and loading it exercises the deck's own parsing of the generated bytes.
  CLessonDeck deck(dir.Write("words-grade2.kf", files.contents["words-grade2.kf"]), 0, random);
  ASSERT_EQ(deck.GetCount(), 1);
  const CLessonEntry& e = *deck.GetEntry(0);
  // Glyph rows hold JIS pairs, each EUC-JP byte minus 0x80: 0xBF, 0xA9 becomes 0x3F, 0x29.
  EXPECT_EQ(GlyphRow(e.Written().begin(), e.Written().end()), GlyphRow({{0x3F, 0x29}, {0x24, 0x59}, {0x24, 0x6B}}));
  EXPECT_EQ(GlyphRow(e.Reading().begin(), e.Reading().end()), GlyphRow({{0x24, 0x3F}, {0x24, 0x59}, {0x24, 0x6B}}));
  // The deck joins the "/"-separated senses with "; ".
  EXPECT_EQ(fileio::WideToUtf8(e.Meaning()), "to eat; to live on");

  LessonFiles kanjiFiles = MakeKanjiLessons(kanji);
  // Grade 1 holds 一, 学 and 校, each with its own line.
  EXPECT_EQ(kanjiFiles.entries["grade1.kf"], 3);
  EXPECT_EQ(kanjiFiles.entries["secondary.kf"], 1);
  // A kanji with no readings still gets empty brackets.
  EXPECT_EQ(kanjiFiles.contents["grade2.kf"], "\xBF\xA9 [] /eat/\r\n");
}

TEST(Lessonmake, KanaLessonHoldsBothSyllabariesAndLoads) {
  LessonFiles files = MakeKanaLesson();
  ASSERT_EQ(files.contents.size(), 1u);
  // 71 kana in each of the two scripts give 142 lines.
  EXPECT_EQ(files.entries["kana.kf"], 142) << "46 plain and 25 voiced kana in each script";
  const std::string& text = files.contents["kana.kf"];
  // The first line is cell 0x22, because the small kana at cell 0x21 is skipped.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "\xA4\xA2 [\xA5\xA2] /hiragana a/\r\n");
  EXPECT_NE(text.find("\xA5\xF3 [\xA4\xF3] /katakana n/\r\n"), std::string::npos);
  EXPECT_NE(text.find("\xA4\xC2 [\xA5\xC2] /hiragana ji (di)/\r\n"), std::string::npos);
  EXPECT_EQ(text.find("\xA4\xA1 "), std::string::npos) << "small a is left out";
  EXPECT_EQ(text.find("\xA4\xF0 "), std::string::npos) << "obsolete wi is left out";

  testsupport::TempDir dir;
  CRandomGenerator random;
  CLessonDeck deck(dir.Write("kana.kf", text), 0, random);
  // Entry 141 is the last katakana, cell 0x73, read as its hiragana counterpart.
  ASSERT_EQ(deck.GetCount(), 142);
  const CLessonEntry& last = *deck.GetEntry(141);
  EXPECT_EQ(GlyphRow(last.Written().begin(), last.Written().end()), GlyphRow({{0x25, 0x73}}));
  EXPECT_EQ(GlyphRow(last.Reading().begin(), last.Reading().end()), GlyphRow({{0x24, 0x73}}));
  EXPECT_EQ(fileio::WideToUtf8(last.Meaning()), "katakana n");
}

}  // namespace
}  // namespace lessonmake
