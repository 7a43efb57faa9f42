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
#include "handheld/app/LessonTestSupport.h"
#include "handheld/app/StateFile.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/UtfText.h"
#include "platform/testsupport/TempDir.h"

namespace {

using editortest::Line;
using fileio::Utf8Of;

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
    ASSERT_TRUE(ReadDeckText(c.bytes, &deck)) << c.what << ": " << deck.problem.what;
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
    EXPECT_EQ(deck.problem.place.line, c.line) << c.what;
    EXPECT_FALSE(deck.problem.what.empty()) << c.what;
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
      // Breaks alone split as the text stands; anything more is converted first, to the same senses.
      {"<br>water<br> <br>liquid/ice", true, {"", "water", "", "liquid", "ice"}},
      {"a<br>b<br>", true, {"a", "b", ""}},
      {"a<br>[sound:x.mp3]b<br/>c\r", true, {"a", "b", "c"}},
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
  EXPECT_TRUE(ReadDeckText(text, &deck)) << deck.problem.what;
  ImportOptions options;
  options.columns = columns;
  options.columnsGiven = true;
  options.keepEntries = true;
  return ImportDeck(deck, options, encoding);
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
  ASSERT_TRUE(ParseImportColumns("1,-,2", &columns));
  EXPECT_EQ(columns.reading, 0) << "a deck without readings";
  EXPECT_EQ(Import("水\twater\n", LessonEncoding::kEucJp, columns).bytes, "\xBF\xE5 [] /water/\r\n");
  // A reading spelled by the written form's furigana is reported at the written form.
  const ImportResult spelled = Import("水[噓]\twater\n", LessonEncoding::kEucJp, columns);
  ASSERT_EQ(spelled.problems.size(), 1u);
  EXPECT_EQ(DescribeImportProblem(spelled.problems[0]),
            "line 1, column 3 (field 1): U+5653 '噓': has no two-byte form in the lesson's character set");
  for (const char* bad : {"", "1,2", "1,2,3,4", "0,1,2", "a,b,c", "1,,3", "1,2,3 ", "-,1,2", "1,2,-"})
    EXPECT_FALSE(ParseImportColumns(bad, &columns)) << bad;
}

TEST(DeckImportTest, WhatALessonCannotHoldIsReportedWithLineColumnAndCharacter) {
  const std::string text =
      "水\tみず\twater\n"         // line 1: fine
      "噓\tうそ\tlie\n"           // 2: not in JIS X 0208
      "\tから\tempty\n"            // 3: no written form
      "火\tひ\n"                   // 4: no meaning field
      "𠮷\tよし\tluck\n"          // 5: outside the Basic Multilingual Plane
      "木\tき\tthe tree 木\n"      // 6: a two-byte character in the meaning
      "金\tかね\t\"a \"\"x\"\" ±\"\n"  // 7: a sign without a plain form, after doubled quotes
      "土\tつち\tearth\n";        // 8: fine
  const ImportResult result = Import(text, LessonEncoding::kEucJp);
  EXPECT_EQ(result.entries, 2);
  std::vector<std::string> said;
  for (const ImportProblem& p : result.problems) said.push_back(DescribeImportProblem(p));
  const std::vector<std::string> expected = {
      "line 2, column 1 (field 1): U+5653 '噓': has no two-byte form in the lesson's character set",
      "line 3, column 1 (field 1): the written form is empty",
      "line 4, column 4 (field 3): the line has no field 3",
      "line 5, column 1 (field 1): U+20BB7 '𠮷': has no two-byte form in the lesson's character set",
      "line 6, column 14 (field 3): U+6728 '木': a meaning holds single-byte text only; the study program ends it "
      "at a two-byte character and starts a new card there",
      "line 7, column 15 (field 3): U+00B1 '±': a meaning holds single-byte text only; the study program ends it "
      "at a two-byte character and starts a new card there",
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
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Root())) ++files;
  EXPECT_EQ(files, 1u) << "nothing left behind";
  ASSERT_EQ(outcome.messages.size(), 2u);
  EXPECT_NE(outcome.messages[0].find("line 2, column 1 (field 1): U+5653"), std::string::npos) << outcome.messages[0];

  request.options.skipBad = true;
  outcome = ImportDeckFile(request);
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.entries, 1);
  EXPECT_EQ(outcome.messages.size(), 1u) << "the line left out is still reported";
  std::string bytes;
  ASSERT_TRUE(fileio::ReadFileWhole(request.output, &bytes));
  EXPECT_EQ(bytes, "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/\r\n");

  dir.Write("deck.txt", "火\tひ\tfire\n");
  EXPECT_FALSE(ImportDeckFile(request).written) << "the lesson there is kept";
  ASSERT_TRUE(fileio::ReadFileWhole(request.output, &bytes));
  EXPECT_EQ(bytes, "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/\r\n");
  request.replace = true;
  EXPECT_TRUE(ImportDeckFile(request).written);
  ASSERT_TRUE(fileio::ReadFileWhole(request.output, &bytes));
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
    ASSERT_TRUE(fileio::ReadFileWhole(path, &original));
    ASSERT_TRUE(ExportLessonFile(path, true, false, &text, &messages)) << file.path().string();
    EXPECT_TRUE(messages.empty()) << file.path().string() << ": " << messages.front();
    const ImportResult back = Import(text, encoding);
    EXPECT_TRUE(back.problems.empty()) << file.path().string() << ": " << DescribeImportProblem(back.problems.front());
    EXPECT_TRUE(back.bytes == original) << file.path().string();
    ++lessons;
  }
  EXPECT_GT(lessons, 0);
}

// The cards the study program reads from a lesson's bytes, as codes and text.
std::vector<std::string> StudyCards(const std::string& lesson, const char* extension = "kf") {
  testsupport::TempDir dir;
  const CLessonDeck deck(dir.Write(std::string("l.") + extension, lesson), 0);
  std::vector<std::string> cards;
  for (int i = 0; i < deck.GetCount(); ++i) cards.push_back(lessontest::Describe(*deck.GetEntry(i)));
  return cards;
}

// The card the import meant, as the study program would show it, for an
// EUC-JP lesson: JIS codes, the reading's '/' as the full-width semicolon
// (an empty reading a space), the senses joined with "; ".
std::string MeantCard(const LessonTextEntry& entry) {
  CLessonCharset charset(LessonEncoding::kEucJp);
  auto codes = [&](const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
      unsigned char bytes[2] = {0, 0};
      unsigned code = c == U'/' ? 0x2128 : 0;
      if (!code && charset.ToBytes(c, bytes)) code = (bytes[0] & 0x7Fu) << 8 | (bytes[1] & 0x7Fu);
      char hex[8];
      std::snprintf(hex, sizeof hex, "%s%04x", out.empty() ? "" : ",", code);
      out += hex;
    }
    return out;
  };
  std::string meaning;
  for (size_t i = 0; i < entry.senses.size(); ++i) meaning += (i ? "; " : "") + Utf8Of(entry.senses[i]);
  return codes(entry.written) + " [" + (entry.reading.empty() ? "0020" : codes(entry.reading)) + "] " + meaning;
}

// Imports `text` and checks that the study program reads the lesson as
// exactly the cards the import meant; returns those cards as text.
std::vector<std::string> ImportAsStudied(const std::string& text, ImportResult* out = nullptr) {
  DeckText deck;
  ImportOptions options;
  options.keepEntries = true;
  ImportResult result;
  EXPECT_TRUE(ImportDeckBytes(text, options, LessonEncoding::kEucJp, &result, &deck))
      << DescribeDeckTextProblem(deck.problem);
  std::vector<std::string> meant, plain;
  for (const LessonTextEntry& entry : result.kept) {
    meant.push_back(MeantCard(entry));
    std::string meaning;
    for (size_t i = 0; i < entry.senses.size(); ++i) meaning += (i ? "/" : "") + Utf8Of(entry.senses[i]);
    plain.push_back(Utf8Of(entry.written) + "|" + Utf8Of(entry.reading) + "|" + meaning);
  }
  EXPECT_EQ(StudyCards(result.bytes), meant) << text;
  if (out) *out = result;
  return plain;
}

// What people's programs put in a deck comes in as the card meant, or is
// refused with its place; it never makes a card the study program reads
// otherwise (a meaning cut at a two-byte character, a written form that
// loses its single-byte head, a card merged into the one before).
TEST(DeckImportTest, EveryCardWrittenIsReadByTheStudyProgramAsMeant) {
  using Cards = std::vector<std::string>;
  const struct {
    const char* what;
    std::string text;
    Cards cards;
    size_t problems;
  } cases[] = {
      {"typographic quotes, dashes, signs and spaces in a meaning",
       "言う\tいう\tdon’t say “no” – ever—×2 …\n", {"言う|いう|don't say \"no\" - ever-x2 ..."}, 0},
      {"&nbsp;, &mdash; and accents in HTML", "#html:true\n喫茶店\tきっさてん\tcafé&nbsp;&mdash;&nbsp;Ōsaka\n",
       {"喫茶店|きっさてん|cafe - Osaka"}, 0},
      {"a sign with no plain form, Japanese and Korean in a meaning",
       "温度\tおんど\t30° warm\n本\tほん\tbook 本\n水\tみず\t물\n火\tひ\tfire\n", {"火|ひ|fire"}, 3},
      {"single-byte text in a written form becomes full-width",
       "Tシャツ\tてぃーしゃつ\tT-shirt\nCD\tしーでぃー\tCD\n", {"Ｔシャツ|てぃーしゃつ|T-shirt", "ＣＤ|しーでぃー|CD"}, 0},
      {"half-width katakana, voiced", "ｶﾞｲﾄﾞ\tｶﾞｲﾄﾞ\tguide\n", {"ガイド|ガイド|guide"}, 0},
      {"the Windows wave dash and minus take the set's own code",
       "〜から\t～から\tfrom\n－\tまいなす\tminus\n", {"〜から|〜から|from", "−|まいなす|minus"}, 0},
      {"brackets and spaces in a written form", "ア イ]\t\tab\n", {"ア　イ］||ab"}, 0},
      {"furigana in the written form", "漢字[かんじ]\t\tkanji\n日本[にほん] 語[ご]\t\tJapanese\n",
       {"漢字|かんじ|kanji", "日本語|にほんご|Japanese"}, 0},
      {"sounds, styles and scripts go", "#html:true\n猫[sound:neko.mp3]\tねこ\t<style>b{}</style>cat<script>x()</script>\n",
       {"猫|ねこ|cat"}, 0},
      {"alternative readings", "日\tひ/にち\tday\n", {"日|ひ/にち|day"}, 0},
      {"an empty meaning is an empty meaning", "木\tき\t\n", {"木|き|"}, 0},
  };
  for (const auto& c : cases) {
    ImportResult result;
    EXPECT_EQ(ImportAsStudied(c.text, &result), c.cards) << c.what;
    EXPECT_EQ(result.problems.size(), c.problems) << c.what;
  }
  // In a JIS lesson, a reading's character whose first byte reads as "]" would
  // end the reading for the study program: refused; elsewhere in the line it is whole.
  const ImportResult jis = Import("檗\t檗\tx\n", LessonEncoding::kJis);
  ASSERT_EQ(jis.problems.size(), 1u);
  EXPECT_EQ(jis.problems[0].field, 2);
  const ImportResult written = Import("檗\tき\tx\n", LessonEncoding::kJis);
  ASSERT_EQ(written.entries, 1);
  EXPECT_EQ(StudyCards(written.bytes, "jis"), std::vector<std::string>{"5d21 [242d] x"});
  // A Korean meaning in a hanja lesson is refused too.
  EXPECT_EQ(Import("學\t학\t배울 학\n", LessonEncoding::kEucKr).entries, 0);
}

// The header lines of a flash-card program's own export: its id, note type,
// deck and tags columns are never card fields, separators are named in any
// case, and a first record starting with '#' is a record.
TEST(DeckImportTest, AFlashCardProgramsExportGivesItsCardsAndNothingElse) {
  const std::string exported =
      "#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:7\n"
      "a1b2\tBasic\tJapanese::Vocab\t水\tみず\twater\tnature\n"
      "c3d4\tBasic\tJapanese::Vocab\t火\tひ\tfire\tnature hot\n";
  EXPECT_EQ(ImportAsStudied(exported), (std::vector<std::string>{"水|みず|water", "火|ひ|fire"}));

  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> cards;
  } cases[] = {
      {"Comma", "#separator:Comma\n水,みず,water\n", {"水|みず|water"}},
      {"COMMA", "#separator:COMMA\n水,みず,water\n", {"水|みず|water"}},
      {"a space after the colon", "#separator: Semicolon\n水;みず;water\n", {"水|みず|water"}},
      {"Space", "#separator:Space\n水 みず water\n", {"水|みず|water"}},
      {"Colon", "#separator:Colon\n水:みず:water\n", {"水|みず|water"}},
      {"Pipe", "#separator:PIPE\n水|みず|water\n", {"水|みず|water"}},
      {"#tags: and #deck: for all", "#tags:a b\n#deck:Default\n水\tみず\twater\n", {"水|みず|water"}},
      {"a first record starting with '#'", "#１\tいち\tone\n", {"＃１|いち|one"}},
      {"#columns: names choose the fields", "#separator:tab\n#columns:Meaning\tWritten\tReading\nwater\t水\tみず\n",
       {"水|みず|water"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ImportAsStudied(c.text), c.cards) << c.what;

  DeckText deck;
  EXPECT_FALSE(ReadDeckText("#separator:Dash\n水-みず-water\n", &deck)) << "an unknown separator is no tab";
  EXPECT_NE(deck.problem.what.find("#separator:"), std::string::npos);
}

// A spreadsheet's header row names the columns and is no card; lines end
// in LF, CR LF or CR alone.
TEST(DeckImportTest, HeaderRowsAndEveryKindOfLineEnd) {
  const std::vector<std::string> two = {"水|みず|water", "火|ひ|fire"};
  EXPECT_EQ(ImportAsStudied("word,reading,meaning\n水,みず,water\n火,ひ,fire\n"), two);
  EXPECT_EQ(ImportAsStudied("単語,読み,意味\r\n水,みず,water\r\n火,ひ,fire\r\n"), two);
  EXPECT_EQ(ImportAsStudied("Meaning,Word\nwater,水\n"), std::vector<std::string>{"水||water"})
      << "names choose the columns";
  EXPECT_EQ(ImportAsStudied("水,みず,water\r火,ひ,fire\r"), two) << "CR alone";
  EXPECT_EQ(ImportAsStudied("水,みず,\"water\rliquid\"\r火,ひ,fire"), (std::vector<std::string>{"水|みず|water/liquid", "火|ひ|fire"}));

  // --header takes a first row whose names it does not know; --no-header keeps one it does.
  DeckText deck;
  ASSERT_TRUE(ReadDeckText("A\tB\tC\n水\tみず\twater\n", &deck));
  ImportOptions options;
  options.header = HeaderRow::kYes;
  EXPECT_EQ(ImportDeck(deck, options, LessonEncoding::kEucJp).entries, 1);
  ASSERT_TRUE(ReadDeckText("言葉\tよみ\tmeaning\n", &deck));
  options.header = HeaderRow::kNo;
  EXPECT_EQ(ImportDeck(deck, options, LessonEncoding::kEucJp).entries, 1);
}

// Where text is no Unicode: the physical line, the column, the byte's
// offset and the bytes; with --skip-bad that line is left out and the rest read.
TEST(DeckImportTest, UndecodableTextIsPlacedExactlyAndCanBeLeftOut) {
  const std::string text = "水\tみず\t\"water\nliquid \xBF\xE5\"\n火\tひ\tfire\n";
  DeckText deck;
  ImportResult result;
  EXPECT_FALSE(ImportDeckBytes(text, ImportOptions(), LessonEncoding::kEucJp, &result, &deck));
  EXPECT_EQ(DescribeDeckTextProblem(deck.problem),
            "line 2, column 8, byte 25 (BF E5): the text is not UTF-8; save the deck as UTF-8 text (in a spreadsheet "
            "\"CSV UTF-8\", in a text editor the encoding UTF-8) and import it again");
  ImportOptions skip;
  skip.skipBad = true;
  ASSERT_TRUE(ImportDeckBytes(text, skip, LessonEncoding::kEucJp, &result, &deck));
  EXPECT_EQ(result.entries, 1);
  EXPECT_EQ(result.bytes, "\xB2\xD0 [\xA4\xD2] /fire/\r\n");
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].place.line, 2);
  EXPECT_EQ(result.problems[0].byte, 25);

  // A character the set lacks on the second line of a quoted field is placed on that line.
  const ImportResult placed = Import("水\tみず\t\"water\nand 噓\"\n", LessonEncoding::kEucJp);
  ASSERT_EQ(placed.problems.size(), 1u);
  EXPECT_EQ(placed.problems[0].place.line, 2);
  EXPECT_EQ(placed.problems[0].place.column, 5);
}

// An import that would write no card writes nothing and fails; a file of
// the user's beside the target and a read-only target are left alone.
TEST(DeckFilesTest, NoLessonWithoutACardAndNoFileOfTheUsersTouched) {
  testsupport::TempDir dir;
  ImportRequest request;
  request.output = dir.Path("out.kf");
  for (const char* empty : {"", "#separator:tab\n#html:true\n", "word\treading\tmeaning\n"}) {
    request.input = dir.Write("deck.txt", empty);
    const ImportOutcome outcome = ImportDeckFile(request);
    EXPECT_FALSE(outcome.written) << empty;
    EXPECT_NE(outcome.messages.back().find("no card"), std::string::npos) << outcome.messages.back();
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "out.kf"));
  }
  request.input = dir.Write("deck.txt", "噓\tうそ\tlie\n");
  request.options.skipBad = true;
  EXPECT_FALSE(ImportDeckFile(request).written) << "every line bad";

  request.input = dir.Write("deck.txt", "水\tみず\twater\n");
#ifndef _WIN32
  dir.Write("precious.txt", "keep");
  std::filesystem::create_symlink(dir.Root() / "precious.txt", dir.Root() / "out.kf.new");
  ASSERT_TRUE(ImportDeckFile(request).written);
  EXPECT_EQ(dir.Read("precious.txt"), "keep");
#endif
  dir.Write("mine.kf.new", "the user's own");
  request.output = dir.Path("mine.kf");
  ASSERT_TRUE(ImportDeckFile(request).written);
  EXPECT_EQ(dir.Read("mine.kf.new"), "the user's own");

  std::filesystem::permissions(dir.Root() / "mine.kf", std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  request.replace = true;
  const ImportOutcome readOnly = ImportDeckFile(request);
  EXPECT_FALSE(readOnly.written) << "a read-only lesson stays, --force or not";
  EXPECT_NE(readOnly.messages.back().find("read-only"), std::string::npos);
  std::filesystem::permissions(dir.Root() / "mine.kf", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// Export keeps every entry the study program loads, and export then import
// gives the same cards: an entry without a reading, EUC-JP's three-byte
// characters, an empty meaning, a tab and a leading quote in a meaning.
TEST(DeckExportTest, EveryEntryTheStudyProgramLoadsGoesOutAndComesBack) {
  const std::string lesson =
      "\xBF\xE5 /water/\r\n"                                  // no reading
      "\xB2\xD0 [\xA4\xD2] //\r\n"                            // an empty meaning
      "\xC5\xDA [\xA4\xC4\xA4\xC1] /\"earth\" and\tsoil/\r\n"  // a leading quote and a tab
      "\xCC\xDA [\xA4\xAD] /tree\r\n";                         // no closing slash
  std::vector<int> skipped;
  const std::vector<LessonTextEntry> entries = ReadLessonText(lesson, LessonEncoding::kEucJp, &skipped);
  EXPECT_TRUE(skipped.empty());
  ASSERT_EQ(entries.size(), 4u);
  std::string text = ExportHeader(false);
  for (const LessonTextEntry& entry : entries) text += ExportLine(entry, nullptr);
  EXPECT_EQ(text,
            "#separator:tab\n#html:true\n#columns:Written\tReading\tMeaning\n"
            "水\t\twater\n火\tひ\t\n土\tつち\t&quot;earth&quot; and&#9;soil\n木\tき\ttree\n");
  const ImportResult back = Import(text, LessonEncoding::kEucJp);
  EXPECT_TRUE(back.problems.empty());
  EXPECT_EQ(StudyCards(back.bytes).size(), 4u);
  const std::vector<std::string> original = StudyCards(lesson), imported = StudyCards(back.bytes);
  ASSERT_EQ(original.size(), imported.size());
  for (size_t i = 1; i < original.size(); ++i) EXPECT_EQ(imported[i], original[i]);
  EXPECT_EQ(imported[0], "3f65 [0020] water") << "no reading reads as the empty reading";

  // JIS X 0212 (0x8F and a pair) is decoded, and the sense after it kept.
  const std::vector<LessonTextEntry> dictionary =
      ReadLessonText("\xA4\xB3 /T\x8F\xAB\xD7kaid\x8F\xAB\xD7/last/\n", LessonEncoding::kEucJp, &skipped);
  ASSERT_EQ(dictionary.size(), 1u);
  EXPECT_EQ(dictionary[0].senses.size(), 2u);
  // Windows' EUC-JP code page has no JIS X 0212: the character stands as U+FFFD there.
  const bool jisX0212 = CLessonCharset(LessonEncoding::kEucJp).FromThreeBytes(0xAB, 0xD7) != 0;
  EXPECT_EQ(Utf8Of(dictionary[0].senses[0]), jisX0212 ? "Tōkaidō" : "T\uFFFDkaid\uFFFD");
}

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// All of EDICT as a lesson (its lines end in LF; entries without a reading;
// JIS X 0212 characters) goes out as text and comes back with the same cards
// as the study program reads them, an entry without a reading having a
// space for its reading once it has "[]". A line that breaks the lesson's
// own rules (a three-byte character, ASCII in a written form) the study
// program reads as other cards than its fields say; the import writes it as
// the one card it meant.
TEST(DeckFilesTest, AllOfEdictGoesOutAndComesBackWithTheSameCards) {
  std::string original;
  if (!fileio::ReadFileWhole(L"/usr/share/edict/edict", &original)) GTEST_SKIP() << "edict is not installed";
  if (CLessonCharset(LessonEncoding::kEucJp).FromThreeBytes(0xAB, 0xD7) == 0)
    GTEST_SKIP() << "this platform's EUC-JP conversion has no JIS X 0212";
  testsupport::TempDir dir;
  const std::wstring lesson = dir.Write("edict.kf", original);
  std::string text;
  std::vector<std::string> messages;
  ASSERT_TRUE(ExportLessonFile(lesson, true, false, &text, &messages));
  EXPECT_TRUE(messages.empty()) << messages.front();
  ImportRequest request;
  request.input = dir.Write("edict.txt", text);
  request.output = dir.Path("back.kf");
  const ImportOutcome outcome = ImportDeckFile(request);
  ASSERT_TRUE(outcome.written) << outcome.messages.front();
  const std::vector<std::string> before = LinesOf(original), after = LinesOf(dir.Read("back.kf"));
  ASSERT_EQ(after.size(), before.size()) << "every line goes out and comes back";
  std::string plainBefore, plainAfter;
  int broken = 0;
  CLessonCharset charset(LessonEncoding::kEucJp);
  CLessonLine line(charset);
  for (size_t i = 0; i < before.size(); ++i) {
    LessonTextEntry entry;
    std::string rewritten;
    LessonLineFault fault;
    ASSERT_TRUE(line.Read(before[i], &entry)) << before[i];
    if (line.Write(entry, &rewritten, &fault)) {
      plainBefore += before[i] + "\n";
      plainAfter += after[i] + "\n";
      continue;
    }
    ++broken;
    const std::vector<std::string> card = StudyCards(after[i] + "\n");
    ASSERT_EQ(card.size(), 1u) << before[i];
  }
  EXPECT_GT(broken, 0);
  EXPECT_LT(broken, 200) << "nearly every line keeps its cards";
  std::vector<std::string> cardsBefore = StudyCards(plainBefore);
  const std::vector<std::string> cardsAfter = StudyCards(plainAfter);
  ASSERT_EQ(cardsAfter.size(), cardsBefore.size());
  size_t differ = 0;
  for (size_t i = 0; i < cardsBefore.size(); ++i) {
    std::string& card = cardsBefore[i];
    const size_t empty = card.find(" [] ");
    if (empty != std::string::npos) card.replace(empty, 4, " [0020] ");
    if (card != cardsAfter[i] && ++differ <= 5) ADD_FAILURE() << card << "\n" << cardsAfter[i];
  }
  EXPECT_EQ(differ, 0u);
}

}  // namespace
