#include "desktop/editor/Lesson.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"

namespace {

using classlib::CInvalidArgError;

// EUC-JP bytes of the texts the tests use.
const std::string kTaberu = "\xBF\xA9\xA4\xD9\xA4\xEB";  // 食べる
const std::string kYomi = "\xA4\xBF\xA4\xD9\xA4\xEB";    // たべる
const std::string kA = "\xA4\xA2";                       // あ

std::string Line(const std::string& written, const std::string& reading, const std::string& meaning) {
  return written + " [" + reading + "] /" + meaning + "/\r\n";
}

void Load(CLesson& lesson, std::string_view bytes) {
  classlib::CMemorySource source(bytes);
  classlib::CTextInStream in(source);
  lesson.Read(in);
}

std::string Save(const CLesson& lesson, int* lines = nullptr) {
  classlib::CStringSink sink;
  {
    classlib::CTextOutStream out(sink);
    int n = lesson.Write(out);
    if (lines) *lines = n;
  }
  return sink.Bytes();
}

CLessonItem Item(std::u16string_view written, std::u16string_view reading, std::u16string_view meaning) {
  CLessonItem item;
  SetLessonField(item.m_szKanji, written.data(), written.size());
  SetLessonField(item.m_szReading, reading.data(), reading.size());
  SetLessonField(item.m_szMeaning, meaning.data(), meaning.size());
  return item;
}

// "written|reading|meaning" of every entry, "," between entries.
std::u16string Describe(const CLesson& lesson) {
  std::u16string out;
  for (int i = 0; i < lesson.GetCount(); ++i) {
    const CLessonItem& item = lesson.GetItem(i);
    if (i) out += u",";
    out += std::u16string(item.m_szKanji) + u"|" + item.m_szReading + u"|" + item.m_szMeaning;
  }
  return out;
}

TEST(Lesson, ReadsLinesAndWritesThemBackByteForByte) {
  const std::string file = Line(kTaberu, kYomi, "to eat") +
                           Line(kA, kA + "/" + "\xA4\xA4", "ah/oh") +  // alternative readings, two senses
                           Line(kA, "", " spaced ");
  CLesson lesson;
  Load(lesson, file);
  EXPECT_EQ(Describe(lesson), u"食べる|たべる|to eat,あ|あ/い|ah/oh,あ|| spaced ");
  int lines = 0;
  EXPECT_EQ(Save(lesson, &lines), file);
  EXPECT_EQ(lines, 3);
}

TEST(Lesson, LastLineWithoutLineEndAndLfOnlyLinesRead) {
  CLesson lesson;
  Load(lesson, kA + " [" + kA + "] /a/\n" + kTaberu + " [" + kYomi + "] /to eat/");
  EXPECT_EQ(Describe(lesson), u"あ|あ|a,食べる|たべる|to eat");
}

TEST(Lesson, LinesThatCannotBeSplitAreSkipped) {
  const std::string bad[] = {
      kA + "[" + kA + "]/x/",    // no space
      kA + " " + kA + "] /x/",   // no '['
      kA + " [" + kA + " /x/",   // no ']'
      kA + " [" + kA + "] //",   // nothing between the slashes
      kA + " [" + kA + "] /x",   // one slash after the ']'
      kA + " ]" + kA + "[ /x/",  // ']' before '['
      kA + " [",                 // '[' ends the line
      kA + " /x/ [" + kA + "]",  // no '/' after the ']'
      "",                        // empty
  };
  for (const std::string& line : bad) {
    CLesson lesson;
    Load(lesson, Line(kA, kA, "before") + line + "\r\n" + Line(kA, kA, "after"));
    EXPECT_EQ(Describe(lesson), u"あ|あ|before,あ|あ|after") << line;
    EXPECT_EQ(lesson.SkippedLines(), line.empty() ? 0 : 1) << line;
  }
}

TEST(Lesson, FieldsComeFromFirstSpaceFirstBracketsAndOuterSlashes) {
  CLesson lesson;
  Load(lesson, kA + " " + kA + " [r]x] /a/b/c/ tail\r\n");
  EXPECT_EQ(Describe(lesson), u"あ|r|a/b/c");
}

TEST(Lesson, LineBeginningWithSpaceKeepsAnEmptyWrittenFormThatIsNotSaved) {
  CLesson lesson;
  Load(lesson, " [" + kA + "] /x/\r\n" + Line(kA, kA, "y"));
  EXPECT_EQ(Describe(lesson), u"|あ|x,あ|あ|y");
  EXPECT_EQ(Save(lesson), Line(kA, kA, "y"));
}

TEST(Lesson, EmptyMeaningIsWrittenAndSkippedWhenReadAgain) {
  CLesson lesson;
  lesson.InsertItem(0, Item(u"あ", u"あ", u""));
  const std::string bytes = Save(lesson);
  EXPECT_EQ(bytes, kA + " [" + kA + "] //\r\n");
  Load(lesson, bytes);
  EXPECT_EQ(lesson.GetCount(), 0);
}

TEST(Lesson, TenEmptyLinesArePassedOverElevenEndReading) {
  for (int empties : {10, 11}) {
    std::string file = Line(kA, kA, "first");
    for (int i = 0; i < empties; ++i) file += "\r\n";
    file += Line(kA, kA, "second");
    CLesson lesson;
    Load(lesson, file);
    EXPECT_EQ(lesson.GetCount(), empties == 10 ? 2 : 1) << empties;
  }
}

TEST(Lesson, LineLongerThanTheBufferIsLeftOutAndReadingGoesOn) {
  // Its first 1023 bytes end in a slash, so they alone would split into a cut-off entry.
  std::string longLine = kA + " [" + kA + "] /" + std::string(400, 'x') + "/" + std::string(700, 'y') + "/";
  std::string exact = kA + " [" + kA + "] /" + std::string(1013, 'z') + "/";  // 1023 bytes: fits
  ASSERT_EQ(exact.size(), 1023u);
  CLesson lesson;
  Load(lesson, Line(kA, kA, "kept") + longLine + "\r\n" + Line(kA, kA, "read on") + longLine + "\n" + exact);
  ASSERT_EQ(lesson.GetCount(), 3);
  EXPECT_EQ(std::u16string(lesson.GetItem(1).m_szMeaning), u"read on");
  EXPECT_EQ(LessonFieldLength(lesson.GetItem(2).m_szMeaning), 1013u);
  EXPECT_EQ(lesson.SkippedLongLines(), 2);
  EXPECT_EQ(lesson.SkippedLines(), 2);
  Load(lesson, Line(kA, kA, "short"));
  EXPECT_EQ(lesson.SkippedLongLines(), 0);
}

TEST(Lesson, ReadEmptiesTheLessonFirst) {
  CLesson lesson;
  lesson.InsertItem(0, Item(u"い", u"い", u"old"));
  Load(lesson, "");
  EXPECT_EQ(lesson.GetCount(), 0);
}

TEST(Lesson, EntriesAreInsertedRemovedAndCheckedByPosition) {
  CLesson lesson;
  lesson.InsertItem(0, Item(u"二", u"", u"2"));
  lesson.InsertItem(0, Item(u"一", u"", u"1"));
  lesson.InsertItem(2, Item(u"三", u"", u"3"));
  EXPECT_EQ(Describe(lesson), u"一||1,二||2,三||3");
  lesson.RemoveItem(1);
  EXPECT_EQ(Describe(lesson), u"一||1,三||3");
  EXPECT_THROW(lesson.GetItem(2), CInvalidArgError);
  EXPECT_THROW(lesson.GetItem(-1), CInvalidArgError);
  EXPECT_THROW(lesson.IsItemValid(5), CInvalidArgError);
  lesson.GetItem(1).ClearItem();
  EXPECT_EQ(Describe(lesson), u"一||1,||");
  lesson.Clear();
  EXPECT_THROW(lesson.GetItem(0), CInvalidArgError);
}

struct ValidityCase {
  const char16_t* written;
  const char16_t* reading;
  const char16_t* meaning;
  bool valid;
  const char16_t* fixed;  // "written|reading|meaning" after FixItem
};

const ValidityCase kValidity[] = {
    {u"食べる", u"たべる", u"to eat", true, u"食べる|たべる|to eat"},
    {u"", u"", u"", true, u"||"},
    {u"食a", u"", u"", false, u"食？||"},
    {u"食 べ", u"", u"", false, u"食？べ||"},
    {u"食", u"た/べ", u"a\tb/c", true, u"食|た/べ|a\tb/c"},
    {u"食", u"たべ/", u"", false, u"食|たべ|"},
    {u"食", u"たべ//", u"", false, u"食|たべ/|"},  // one trailing slash goes, the entry stays invalid
    {u"食", u"た／べ", u"", false, u"食|た/べ|"},
    {u"食", u"たa", u"", false, u"食|た？|"},
    {u"食", u"ｱｲ", u"", true, u"食|ｱｲ|"},  // half-width katakana lie above U+0100
    {u"食", u"", u"eat 食", false, u"食||eat ?"},
    {u"食", u"", u"x／y", false, u"食||x/y"},
    {u"食", u"",
     u"a\x01"
     u"b\nc",
     false, u"食||a?b?c"},
    {u"食", u"", u"sense/", false, u"食||sense"},
    {u"食", u"", u"caf\u00e9 \u00ff", true, u"食||caf\u00e9 \u00ff"},
};

TEST(Lesson, ItemValidityAndRepair) {
  for (const ValidityCase& c : kValidity) {
    CLesson lesson;
    lesson.InsertItem(0, Item(c.written, c.reading, c.meaning));
    SCOPED_TRACE(&c - kValidity);
    EXPECT_EQ(lesson.IsItemValid(0), c.valid);
    lesson.FixItem(0);
    EXPECT_EQ(Describe(lesson), c.fixed);
  }
  const ValidityCase& twoSlashes = kValidity[6];
  CLesson lesson;
  lesson.InsertItem(0, Item(twoSlashes.written, twoSlashes.reading, twoSlashes.meaning));
  lesson.FixItem(0);
  EXPECT_FALSE(lesson.IsItemValid(0));
}

TEST(Lesson, LessonValidityStopsAtNothingAndFixLessonRepairsEveryEntry) {
  CLesson lesson;
  lesson.InsertItem(0, Item(u"一", u"いち", u"one"));
  lesson.InsertItem(1, Item(u"二x", u"に", u"two"));
  lesson.InsertItem(2, Item(u"三", u"さん/", u"three"));
  EXPECT_FALSE(lesson.IsLessonValid());
  lesson.FixLesson();
  EXPECT_TRUE(lesson.IsLessonValid());
  EXPECT_EQ(Describe(lesson), u"一|いち|one,二？|に|two,三|さん|three");
}

TEST(Lesson, HalfWidthKatakanaInTheReadingAreWrittenAsSingleBytes) {
  CLesson lesson;
  lesson.InsertItem(0, Item(u"食", u"ｱｲ", u"x"));
  EXPECT_EQ(Save(lesson), "\xBF\xA9 [\xB1\xB2] /x/\r\n");
}

TEST(Lesson, CharactersWithoutAShiftJisFormBecomeQuestionMarks) {
  CLesson lesson;
  lesson.InsertItem(0, Item(u"食", u"", u"caf\u00e9"));
  EXPECT_EQ(Save(lesson), "\xBF\xA9 [] /caf?/\r\n");
}

TEST(Lesson, FieldTooLongForTheBufferIsCutAtACharacter) {
  for (const std::u16string& prefix : {std::u16string(u""), std::u16string(u"a")}) {
    std::u16string written = prefix + std::u16string(600, u'漢');
    CLesson lesson;
    lesson.InsertItem(0, Item(written, u"", u"x"));
    std::string bytes = Save(lesson);
    size_t end = bytes.find(" [");
    ASSERT_NE(end, std::string::npos);
    // 511 pairs fit 1023 bytes; with one ASCII byte in front, 1 + 511 pairs do.
    EXPECT_EQ(end, prefix.size() + 1022) << prefix.size();
    for (size_t i = prefix.size(); i < end; i += 2) {
      ASSERT_EQ(bytes.substr(i, 2), "\xB4\xC1") << i;  // 漢
    }
    EXPECT_EQ(bytes.substr(end), " [] /x/\r\n");
  }
}

TEST(Lesson, EucHalfWidthPrefixPassesAndFollowingBytesPairUp) {
  CLesson lesson;
  // 0x8E then 0xB1 0xB2: the prefix stays, 0xB1 0xB2 is read as the pair it forms.
  Load(lesson, std::string("\x8E\xB1\xB2 [") + kA + "] /x/\r\n");
  ASSERT_EQ(lesson.GetCount(), 1);
  // Shift-JIS 0x8E 0x89 then 'Q'.
  EXPECT_EQ(std::u16string(lesson.GetItem(0).m_szKanji), (std::u16string{char16_t(0x8102), u'Q'}));
}

// The lessons that come with the product, made by lessonmake into the data folder.
TEST(LessonRealData, MadeLessonsReadAndWriteBackByteForByte) {
  const char* folder = std::getenv("BM_DATA_DIR");
  if (!folder || !*folder) GTEST_SKIP() << "BM_DATA_DIR is not set";
#ifdef _WIN32
  const std::wstring base = fileio::Utf8ToWide(folder) + L"\\";
#else
  const std::wstring base = fileio::Utf8ToWide(folder) + L"/";
#endif
  if (!fileio::FileExists(base + L"grade1.kf")) GTEST_SKIP() << "the lessons have not been made";
  std::vector<std::wstring> names = {L"secondary.kf"};
  for (int grade = 1; grade <= 6; ++grade) {
    names.push_back(L"grade" + std::to_wstring(grade) + L".kf");
    names.push_back(L"words-grade" + std::to_wstring(grade) + L".kf");
  }
  for (const std::wstring& name : names) {
    fileio::CoreFile file;
    ASSERT_TRUE(file.OpenRead(base + name)) << fileio::WideToUtf8(name);
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
    int lines = 0;
    for (char c : bytes) lines += c == '\n';
    CLesson lesson;
    Load(lesson, bytes);
    EXPECT_EQ(lesson.GetCount(), lines) << fileio::WideToUtf8(name);
    EXPECT_TRUE(Save(lesson) == bytes) << fileio::WideToUtf8(name) << " differs when written back";
  }
}

}  // namespace
