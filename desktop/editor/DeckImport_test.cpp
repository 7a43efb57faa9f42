// Decks brought in from the text other flash-card programs write, and
// lessons taken out again: the reader, the senses, the lesson bytes, what
// is reported, and the way back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/editor/DeckExport.h"
#include "desktop/editor/DeckFiles.h"
#include "desktop/editor/DeckImport.h"
#include "desktop/editor/DeckText.h"
#include "desktop/editor/EditorTestSupport.h"
#include "handheld/app/LessonDeck.h"
#include "handheld/app/StateFile.h"
#include "platform/testsupport/TempDir.h"

namespace {

using editortest::Line;

std::vector<std::vector<std::string>> Fields(const DeckText& deck) {
  std::vector<std::vector<std::string>> out;
  for (const DeckRecord& record : deck.records) {
    out.emplace_back();
    for (const std::u32string& field : record.fields) out.back().push_back(Utf8Of(field));
  }
  return out;
}

TEST(DeckTextTest, ReadsTheFormsSpreadsheetsAndFlashCardProgramsWrite) {
  using Rows = std::vector<std::vector<std::string>>;
  const struct {
    const char* what;
    std::string bytes;
    Rows rows;
  } cases[] = {
      {"tabs", "水\tみず\twater\n火\tひ\tfire\n", {{"水", "みず", "water"}, {"火", "ひ", "fire"}}},
      {"byte-order mark and CR LF", "\xEF\xBB\xBF水\tみず\twater\r\n", {{"水", "みず", "water"}}},
      {"UTF-16LE with its mark", std::string("\xFF\xFE\x34\x6C\x09\x00\x7F\x30\x09\x00w\x00", 12),
       {{"水", "み", "w"}}},
      {"UTF-16BE with its mark", std::string("\xFE\xFF\x6C\x34\x00\x09\x30\x7F\x00\x09\x00w", 12),
       {{"水", "み", "w"}}},
      {"commas with quotes", "水,みず,\"water, \"\"pure\"\"\"\n", {{"水", "みず", "water, \"pure\""}}},
      {"semicolons where commas are in the text", "水;みず;water, liquid\n", {{"水", "みず", "water, liquid"}}},
      {"a line break inside quotes", "水,みず,\"water\nliquid\"\n火,ひ,fire\n",
       {{"水", "みず", "water\nliquid"}, {"火", "ひ", "fire"}}},
      {"header lines", "#separator:semicolon\n#html:true\n#columns:a;b;c\n#deck:x\n水;みず;water\n",
       {{"水", "みず", "water"}}},
      {"blank lines", "\n水\tみず\twater\n\n", {{"水", "みず", "water"}}},
      {"a lone CR, and a CR at the very end", "\r\n水\tみず\twater\n\r", {{"水", "みず", "water"}}},
  };
  for (const auto& c : cases) {
    DeckText deck;
    ASSERT_TRUE(ReadDeckText(c.bytes, &deck)) << c.what << ": " << deck.problem;
    EXPECT_EQ(Fields(deck), c.rows) << c.what;
  }
  DeckText deck;
  ASSERT_TRUE(ReadDeckText("#html:true\n\n水\tみず\t\"a\nb\"\n火\tひ\tfire\n", &deck));
  EXPECT_TRUE(deck.html);
  ASSERT_EQ(deck.records.size(), 2u);
  EXPECT_EQ(deck.records[0].line, 3);
  EXPECT_EQ(deck.records[1].line, 5) << "lines count the break inside the quotes";
}

TEST(DeckTextTest, TextThatIsNotUnicodeOrAnOpenQuoteIsRefusedWithItsLine) {
  const struct {
    const char* what;
    std::string bytes;
    int line;
  } cases[] = {{"EUC-JP bytes", "a\tb\tc\n\xBF\xE5\tx\ty\n", 2},
               {"a cut sequence", "a\tb\t\xE6\xB0", 1},
               {"an overlong form", "\xC0\xAF\n", 1},
               {"an open quote", "a\tb\tc\nd\te\t\"f\n\n", 2},
               {"a lone surrogate in UTF-16", std::string("\xFF\xFE\x00\xD8", 4), 1}};
  for (const auto& c : cases) {
    DeckText deck;
    EXPECT_FALSE(ReadDeckText(c.bytes, &deck)) << c.what;
    EXPECT_EQ(deck.badLine, c.line) << c.what;
    EXPECT_FALSE(deck.problem.empty()) << c.what;
  }
}

TEST(DeckImportTest, SensesComeFromPlainAndHtmlFields) {
  using Senses = std::vector<std::string>;
  const struct {
    const char* field;
    bool html;
    Senses senses;
  } cases[] = {
      {"water; liquid", false, {"water", "liquid"}},
      {"water\nliquid ;; ", false, {"water", "liquid"}},
      {"and/or", false, {"and", "or"}},
      {"water<br>liquid", true, {"water", "liquid"}},
      {"<div>water</div><div><b>cold</b> liquid</div>", true, {"water", "cold liquid"}},
      {"salt &amp; pepper<BR/>a &lt;b&gt; &#x5653;&#20820;", true, {"salt & pepper", "a <b> 噓兔"}},
      {"a; b", true, {"a; b"}},
      {"&bogus; &amp", true, {"&bogus; &amp"}},
      // A number that is no character stands as U+FFFD; stray digits keep the text.
      {"1&ndash;2 &#0;&#x110000;&#xD800; &#12x;", true, {"1\u2013" "2 \uFFFD\uFFFD\uFFFD &#12x;"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> senses;
    for (const std::u32string& sense : MeaningSenses(std::u32string(c.field, c.field + std::strlen(c.field)), c.html))
      senses.push_back(Utf8Of(sense));
    EXPECT_EQ(senses, c.senses) << c.field;
  }
}

ImportResult Import(const std::string& text, LessonEncoding encoding, ImportColumns columns = {}) {
  DeckText deck;
  EXPECT_TRUE(ReadDeckText(text, &deck)) << deck.problem;
  return ImportDeck(deck, columns, encoding);
}

TEST(DeckImportTest, LinesAreWrittenAsDeckwrightWritesThemInEachCharacterSet) {
  const struct {
    LessonEncoding encoding;
    std::string text, bytes;
  } cases[] = {
      {LessonEncoding::kEucJp, "水\tみず\twater; liquid\n", "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/liquid/\r\n"},
      {LessonEncoding::kJis, "水\tみず\twater\n", "\x1B$B?e\x1B(B [\x1B$B$_$:\x1B(B] /water/\r\n"},
      {LessonEncoding::kGb, "水\t\twater\n", "\xCB\xAE [] /water/\r\n"},
      {LessonEncoding::kBig5, "水\t\twater\n", "\xA4\xF4 [] /water/\r\n"},
      {LessonEncoding::kEucKr, "가\t\tgo\n", "\xB0\xA1 [] /go/\r\n"},
  };
  for (const auto& c : cases) {
    const ImportResult result = Import(c.text, c.encoding);
    EXPECT_TRUE(result.problems.empty()) << c.text;
    EXPECT_EQ(result.bytes, c.bytes) << c.text;
    EXPECT_EQ(result.entries, 1);
  }
  // Columns in another order.
  ImportColumns columns;
  ASSERT_TRUE(ParseImportColumns("3,1,2", &columns));
  EXPECT_EQ(Import("みず\twater\t水\n", LessonEncoding::kEucJp, columns).bytes,
            "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/\r\n");
  for (const char* bad : {"", "1,2", "1,2,3,4", "0,1,2", "a,b,c", "1,,3", "1,2,3 "})
    EXPECT_FALSE(ParseImportColumns(bad, &columns)) << bad;
}

TEST(DeckImportTest, WhatALessonCannotHoldIsReportedWithLineColumnAndCharacter) {
  const std::string text =
      "水\tみず\twater\n"     // line 1: fine
      "噓\tうそ\tlie\n"       // 2: not in JIS X 0208
      "\tから\tempty\n"        // 3: no written form
      "火\tひ\n"               // 4: no meaning column
      "𠮷\tよし\tluck\n"      // 5: outside the Basic Multilingual Plane
      "ｱ\tあ\thalf-width\n"   // 6: half-width katakana
      "木\tき\t \n"            // 7: empty meaning
      "金\tか[ね]\tgold\n"     // 8: a bracket would end the reading
      "土\tつち\tearth\n";     // 9: fine
  const ImportResult result = Import(text, LessonEncoding::kEucJp);
  EXPECT_EQ(result.entries, 2);
  std::vector<std::string> said;
  for (const ImportProblem& p : result.problems) said.push_back(DescribeImportProblem(p));
  const std::vector<std::string> expected = {
      "line 2, column 1: U+5653 '噓' has no form in the lesson's character set",
      "line 3, column 1: the written form is empty",
      "line 4, column 3: the line has no column 3",
      "line 5, column 1: U+20BB7 '𠮷' has no form in the lesson's character set",
      "line 6, column 1: U+FF71 'ｱ' has no form in the lesson's character set",
      "line 7, column 3: the meaning is empty",
      "line 8, column 2: U+005B '[' cannot stand in a lesson line here",
  };
  EXPECT_EQ(said, expected);
  EXPECT_EQ(result.bytes, "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/\r\n\xC5\xDA [\xA4\xC4\xA4\xC1] /earth/\r\n");
}

TEST(DeckExportTest, LessonsLeaveAsTabSeparatedHtmlAndComeBackByteForByte) {
  const std::string lesson =
      "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/liquid/\r\n"
      "not an entry\r\n"
      "\xB2\xD0 [\xA4\xD2] /fire & <flame>/\r\n";
  std::vector<int> skipped;
  const std::vector<LessonTextEntry> entries = ReadLessonText(lesson, LessonEncoding::kEucJp, &skipped);
  EXPECT_EQ(skipped, std::vector<int>{2});
  std::string text = ExportHeader(false);
  for (const LessonTextEntry& entry : entries) text += ExportLine(entry, nullptr);
  EXPECT_EQ(text,
            "#separator:tab\n#html:true\n#columns:Written\tReading\tMeaning\n"
            "水\tみず\twater<br>liquid\n"
            "火\tひ\tfire &amp; &lt;flame&gt;\n");
  const float weight = 7.5f;
  EXPECT_EQ(ExportLine(entries[0], &weight), "水\tみず\twater<br>liquid\t7.5\n");
  EXPECT_EQ(Import(text, LessonEncoding::kEucJp).bytes,
            "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/liquid/\r\n\xB2\xD0 [\xA4\xD2] /fire & <flame>/\r\n");
}

TEST(DeckFilesTest, AnImportWritesWholeOrNothingAndReplacesOnlyWhenAsked) {
  testsupport::TempDir dir;
  const std::wstring input = dir.Write("deck.txt", "水\tみず\twater\n噓\tうそ\tlie\n");
  ImportRequest request;
  request.input = input;
  request.output = dir.Path("out.kf");
  ImportOutcome outcome = ImportDeckFile(request);
  EXPECT_FALSE(outcome.written);
  EXPECT_FALSE(std::filesystem::exists(dir.Root() / "out.kf")) << "nothing written";
  EXPECT_FALSE(std::filesystem::exists(dir.Root() / "out.kf.new")) << "nothing left behind";
  ASSERT_EQ(outcome.messages.size(), 2u);
  EXPECT_NE(outcome.messages[0].find("line 2, column 1: U+5653"), std::string::npos) << outcome.messages[0];

  request.skipBad = true;
  outcome = ImportDeckFile(request);
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.entries, 1);
  EXPECT_EQ(outcome.messages.size(), 1u) << "the line left out is still reported";
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(request.output, &bytes));
  EXPECT_EQ(bytes, "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/\r\n");

  dir.Write("deck.txt", "火\tひ\tfire\n");
  EXPECT_FALSE(ImportDeckFile(request).written) << "the lesson there is kept";
  ASSERT_TRUE(ReadFileBytes(request.output, &bytes));
  EXPECT_EQ(bytes, "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/\r\n");
  request.replace = true;
  EXPECT_TRUE(ImportDeckFile(request).written);
  ASSERT_TRUE(ReadFileBytes(request.output, &bytes));
  EXPECT_EQ(bytes, "\xB2\xD0 [\xA4\xD2] /fire/\r\n");

  request.output = dir.Path("out.uni");
  EXPECT_FALSE(ImportDeckFile(request).written) << "a kind that holds no such text";
}

TEST(DeckFilesTest, WeightsComeFromTheStateFileAndMustMatchTheEntries) {
  testsupport::TempDir dir;
  const std::wstring lesson = dir.Write("a.kf", Line("\xBF\xE5", "", "water") + Line("\xB2\xD0", "", "fire"));
  std::string text;
  std::vector<std::string> messages;
  ASSERT_TRUE(ExportLessonFile(lesson, false, true, &text, &messages));
  EXPECT_EQ(text, "水\t\twater\t6\n火\t\tfire\t6\n") << "a lesson never studied has fresh weights";
  dir.Write("a.kf.st", EncodeStateFile(6.0f, 13.0f, 1.0f, {12.0f, 1.0f}));
  text.clear();
  ASSERT_TRUE(ExportLessonFile(lesson, false, true, &text, &messages));
  EXPECT_EQ(text, "水\t\twater\t12\n火\t\tfire\t1\n");
  dir.Write("a.kf.st", EncodeStateFile(6.0f, 12.0f, 1.0f, {12.0f}));
  EXPECT_FALSE(ExportLessonFile(lesson, false, true, &text, &messages));
  EXPECT_NE(messages.back().find("1 weights for 2 entries"), std::string::npos) << messages.back();
}

// The export reads a state file as the study program does: the weights it
// writes are those the study deck holds, and where the deck passes over a
// file that is there, the export fails rather than give fresh weights as
// the learner's.
TEST(DeckFilesTest, ExportedWeightsAreThoseTheStudyProgramStudies) {
  const struct {
    const char* what;
    bool file;
    std::string bytes;
    bool exported;
  } cases[] = {
      {"never studied", false, "", true},
      {"studied", true, EncodeStateFile(6.0f, 19.0f, 1.0f, {12.0f, 7.0f}), true},
      {"a weight below the minimum", true, EncodeStateFile(6.0f, 7.5f, 1.0f, {0.5f, 7.0f}), true},
      {"damaged", true, std::string(10, '\0'), false},
      {"weights beyond a float", true, EncodeStateFile(6.0f, 0.0f, 1.0f, {3.0e38f, 3.0e38f}), false},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    const std::wstring lesson = dir.Write("a.kf", Line("\xBF\xE5", "", "water") + Line("\xB2\xD0", "", "fire"));
    if (c.file) dir.Write("a.kf.st", c.bytes);
    const CStudyDeck deck(lesson, StatePathFor(lesson), 0);
    std::string text;
    std::vector<std::string> messages;
    ASSERT_EQ(ExportLessonFile(lesson, false, true, &text, &messages), c.exported) << c.what;
    if (!c.exported) {
      EXPECT_NE(messages.back().find("a.kf.st\" is damaged"), std::string::npos) << c.what << ": " << messages.back();
      continue;
    }
    char expected[128];
    std::snprintf(expected, sizeof expected, "水\t\twater\t%g\n火\t\tfire\t%g\n",
                  static_cast<double>(deck.GetWeights().Get(0)), static_cast<double>(deck.GetWeights().Get(1)));
    EXPECT_EQ(text, expected) << c.what;
  }
}

// Every lesson the build makes leaves as text and comes back byte for byte.
TEST(DeckFilesTest, EveryMadeLessonComesBackByteForByte) {
  const std::wstring data = editortest::DataFolder();
  if (data.empty()) GTEST_SKIP() << "BM_DATA_DIR is not set";
  int lessons = 0;
  for (const auto& file : std::filesystem::directory_iterator(data)) {
    const std::wstring path = file.path().wstring();
    LessonEncoding encoding;
    const std::wstring extension = file.path().extension().wstring();
    if (extension != L".kf" && extension != L".jis" && extension != L".gb" && extension != L".b5" &&
        extension != L".euk")
      continue;
    ASSERT_TRUE(LessonEncodingOf(path, &encoding));
    std::string original, text;
    std::vector<std::string> messages;
    ASSERT_TRUE(ReadFileBytes(path, &original));
    ASSERT_TRUE(ExportLessonFile(path, true, false, &text, &messages)) << file.path().string();
    EXPECT_TRUE(messages.empty()) << file.path().string() << ": " << messages.front();
    const ImportResult back = Import(text, encoding);
    EXPECT_TRUE(back.problems.empty()) << file.path().string() << ": " << DescribeImportProblem(back.problems.front());
    EXPECT_TRUE(back.bytes == original) << file.path().string();
    ++lessons;
  }
  EXPECT_GT(lessons, 0);
}

}  // namespace
