/*
 * Tests CLesson's reading and writing of EUC-JP lesson files through in-memory streams. Load hands
 * the bytes to CLesson::Read and Save collects what CLesson::Write produces, so every test is a
 * round trip through those two calls. The tests cover how a line is split into its three fields,
 * which lines are skipped and counted, the field and line length limits, a read that runs out of
 * memory, entry validity and repair, characters the file cannot hold, and the lessons made into
 * the data folder.
 */
#include "desktop/editor/Lesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "desktop/editor/DeckExport.h"
#include "desktop/editor/EditorTestSupport.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"

namespace {

using classlib::CInvalidArgError;
using editortest::AddItems;
using editortest::Describe;
using editortest::Item;
using editortest::Line;

// EUC-JP bytes of the texts the tests use.
const std::string kTaberu = "\xBF\xA9\xA4\xD9\xA4\xEB";  // 食べる
const std::string kYomi = "\xA4\xBF\xA4\xD9\xA4\xEB";    // たべる
const std::string kA = "\xA4\xA2";                       // あ

// Returns Read's result; the stream uses its default buffer size, unlike the fuzzer's varied
// chunks.
bool Load(CLesson& lesson, std::string_view bytes) {
  classlib::CMemorySource source(bytes);
  classlib::CTextInStream in(source);
  return lesson.Read(in);
}

// `lines`, when given, receives Write's count of lines written. The stream lives in its own block
// so that it is gone before the sink's bytes are taken.
std::string Save(const CLesson& lesson, int* lines = nullptr) {
  classlib::CStringSink sink;
  {
    classlib::CTextOutStream out(sink);
    int n = lesson.Write(out);
    if (lines) *lines = n;
  }
  return sink.Bytes();
}

// Covers a plain entry, alternative readings joined by '/' with a meaning of two senses, and an
// empty reading with a meaning whose leading and trailing spaces are kept. All three must come
// back as the same bytes, with Write counting three lines.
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

// An LF-only line end and a last line with no line end at all both still give entries.
TEST(Lesson, LastLineWithoutLineEndAndLfOnlyLinesRead) {
  CLesson lesson;
  Load(lesson, kA + " [" + kA + "] /a/\n" + kTaberu + " [" + kYomi + "] /to eat/");
  EXPECT_EQ(Describe(lesson), u"あ|あ|a,食べる|たべる|to eat");
}

// Each bad line sits between two good ones, so the test shows that only the bad line is dropped
// and that reading goes on after it. An empty line is passed over without being counted as
// skipped.
TEST(Lesson, LinesThatCannotBeSplitAreSkipped) {
  const std::string bad[] = {
      kA + "[" + kA + "]/x/",    // no space
      kA + " " + kA + "] /x/",   // no '['
      kA + " [" + kA + " /x/",   // no ']'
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

// Trace: the written form ends at the first space (あ), the reading runs from the first '[' to the
// first ']' (r), and the meaning runs from the next '/' to the last one (a/b/c), so " tail" is
// dropped.
TEST(Lesson, FieldsComeFromFirstSpaceFirstBracketsAndOuterSlashes) {
  CLesson lesson;
  Load(lesson, kA + " " + kA + " [r]x] /a/b/c/ tail\r\n");
  EXPECT_EQ(Describe(lesson), u"あ|r|a/b/c");
}

// The entry with an empty written form stays in the lesson after Load, but Save leaves its line
// out.
TEST(Lesson, LineBeginningWithSpaceKeepsAnEmptyWrittenFormThatIsNotSaved) {
  CLesson lesson;
  Load(lesson, " [" + kA + "] /x/\r\n" + Line(kA, kA, "y"));
  EXPECT_EQ(Describe(lesson), u"|あ|x,あ|あ|y");
  EXPECT_EQ(Save(lesson), Line(kA, kA, "y"));
}

// Entries at the edges of what an entry holds, each written and read back unchanged.
TEST(Lesson, EveryLineThatWriteMakesReadsBack) {
  // 1023 kanji at two bytes each make 2046 bytes a field; three full fields plus the six bytes of
  // " [", "] /" and "/" give 6144 bytes.
  const std::u16string full(1023, u'漢');  // 2046 bytes a field: the longest line Write makes
  const CLessonItem items[] = {
      Item(u"あ", u"あ", u""),                                     // empty meaning: "//"
      Item(u"あ", u"", u"x"),                                      // empty reading: "[]"
      Item(full, full, std::u16string(1023, u'm')),                // every field full
      Item(full, full, full),                                      // a meaning left with kanji when asked
      Item(u"漢]字", u"よ", u"m"),                                 // a ']' left in the written form
      Item(u"漢", u"よ", u"1008 " + std::u16string(1003, u'x')),  // the meaning that was lost before
  };
  CLesson lesson;
  for (const CLessonItem& item : items) lesson.InsertItem(lesson.GetCount(), item);
  // Reading back must skip nothing, give equal items, and save to the same bytes again.
  const std::string bytes = Save(lesson);
  CLesson read;
  ASSERT_TRUE(Load(read, bytes));
  EXPECT_EQ(read.SkippedLines(), 0);
  ASSERT_EQ(read.GetCount(), lesson.GetCount());
  for (int i = 0; i < read.GetCount(); ++i) EXPECT_TRUE(read.GetItem(i) == lesson.GetItem(i)) << i;
  EXPECT_EQ(Save(read), bytes);
}

// The import writes a field as long as Deckwright reads one, and refuses
// one unit more, which Deckwright would leave out as too long.
TEST(Lesson, TheImportWritesFieldsAsLongAsDeckwrightReadsThem) {
  // For each field, one length is exactly kMostFieldUnits and one is a unit over. The limited
  // writer must refuse the longer one. The unlimited writer writes it anyway, so the test can show
  // that CLesson leaves that line out as too long.
  for (size_t field = 0; field < 3; ++field) {
    for (size_t units : {kMostFieldUnits, kMostFieldUnits + 1}) {
      LessonTextEntry entry{U"\u6F22", U"\u304B", {U"m"}};
      if (field == 0) entry.written.assign(units, U'\u6F22');
      if (field == 1) entry.reading.assign(units, U'\u304B');
      if (field == 2) entry.senses[0].assign(units, U'm');
      CLessonCharset charset(LessonEncoding::kEucJp);
      CLessonLine limited(charset), unlimited(charset);
      limited.LimitFields(kMostFieldUnits);
      std::string line, anyway;
      LessonLineFault fault;
      const bool written = limited.Write(entry, &line, &fault);
      ASSERT_TRUE(unlimited.Write(entry, &anyway, &fault));
      CLesson lesson;
      Load(lesson, anyway);
      SCOPED_TRACE(testing::Message() << "field " << field << ", " << units << " units");
      EXPECT_EQ(written, units == kMostFieldUnits);
      ASSERT_EQ(lesson.GetCount(), written ? 1 : 0);
      EXPECT_EQ(lesson.SkippedLongLines(), written ? 0 : 1);
      if (!written) continue;
      // Within the limit, the limit changes nothing: both writers produce the same line.
      EXPECT_EQ(line, anyway);
      EXPECT_TRUE(ItemOfEntry(entry) == lesson.GetItem(0));
    }
  }
}

TEST(Lesson, EmptyLinesAnywherePassOverAndReadingGoesToTheEnd) {
  // Empty lines alternate between CR LF and LF. They are neither counted as skipped nor written
  // back.
  for (int empties : {10, 11, 5000}) {
    std::string file = Line(kA, kA, "first");
    for (int i = 0; i < empties; ++i) file += i % 2 ? "\n" : "\r\n";
    file += Line(kA, kA, "second");
    CLesson lesson;
    Load(lesson, file);
    EXPECT_EQ(Describe(lesson), u"あ|あ|first,あ|あ|second") << empties;
    EXPECT_EQ(lesson.SkippedLines(), 0) << empties;
    EXPECT_EQ(Save(lesson), Line(kA, kA, "first") + Line(kA, kA, "second")) << empties;
  }
}

TEST(Lesson, LineNoEntryCouldMakeIsLeftOutAndReadingGoesOn) {
  const std::string head = kA + " [" + kA + "] /";
  struct Case {
    std::string line;
    bool read;
  };
  // 1200 bytes of 0xB4 are 600 two-byte kanji, within a field's limit. 1024 single bytes are over
  // it. The last two lines exceed the 6144-byte longest line, one with a slash at byte 3000.
  const Case cases[] = {
      {head + std::string(1023, 'z') + "/", true},                  // a full meaning
      {head + std::string(1024, 'z') + "/", false},                 // one unit more than a field holds
      {std::string(1200, '\xB4') + " [" + kA + "] /m/", true},  // a written form of 600 kanji
      {std::string(1024, 'k') + " [" + kA + "] /m/", false},        // a written form too long
      {head + std::string(6200, 'x') + "/", false},                 // longer than any line Write makes
      {head + std::string(3000, 'x') + "/" + std::string(3200, 'y') + "/", false},  // the same, slash at 3000
  };
  for (const Case& c : cases) {
    CLesson lesson;
    Load(lesson, Line(kA, kA, "kept") + c.line + "\r\n" + Line(kA, kA, "read on"));
    SCOPED_TRACE(c.line.size());
    // A too-long line counts both in SkippedLongLines and in SkippedLines, and the line after it
    // is still read.
    ASSERT_EQ(lesson.GetCount(), c.read ? 3 : 2);
    EXPECT_EQ(std::u16string(lesson.GetItem(c.read ? 2 : 1).m_szMeaning), u"read on");
    EXPECT_EQ(lesson.SkippedLongLines(), c.read ? 0 : 1);
    EXPECT_EQ(lesson.SkippedLines(), c.read ? 0 : 1);
  }
  // The longest line Write makes, 6,144 bytes, is read; one byte more is not.
  const std::string full(2046, '\xB4');  // 1023 times 0xB4 0xB4
  const std::string longest = full + " [" + full + "] /" + full + "/";
  ASSERT_EQ(longest.size(), 6144u);
  // The second line adds one 'x' to the meaning, making 6145 bytes.
  for (const std::string& line : {longest, full + " [" + full + "] /" + full + "x/"}) {
    CLesson lesson;
    Load(lesson, line + "\r\n" + Line(kA, kA, "read on"));
    EXPECT_EQ(lesson.GetCount(), line.size() == 6144 ? 2 : 1) << line.size();
  }
}

// A byte source that runs out of memory once it has handed over `before` bytes.
class CExhaustedSource : public classlib::CByteSource {
 public:
  // Hands over at most `before` bytes, each call clipped to what is left of the bytes and of that
  // allowance. The next call after that throws std::bad_alloc.
  CExhaustedSource(std::string bytes, size_t before) : bytes_(std::move(bytes)), before_(before) {}
  size_t ReadBytes(void* buffer, size_t size) override {
    if (pos_ >= before_) throw std::bad_alloc();
    size = std::min({size, bytes_.size() - pos_, before_ - pos_});
    std::memcpy(buffer, bytes_.data() + pos_, size);
    pos_ += size;
    return size;
  }

 private:
  std::string bytes_;
  size_t before_;
  size_t pos_ = 0;
};

// The source fails halfway, after the first 256-byte buffers have already given entries. Read must
// return false and keep none of them, and the same lesson must still load the whole file
// afterwards.
TEST(Lesson, ReadThatRunsOutOfMemoryKeepsNothing) {
  std::string file;
  for (int i = 0; i < 100; ++i) file += Line(kA, kA, "entry " + std::to_string(i));
  CExhaustedSource source(file, file.size() / 2);
  classlib::CTextInStream in(source, 256);
  CLesson lesson;
  EXPECT_FALSE(lesson.Read(in));
  EXPECT_EQ(lesson.GetCount(), 0);
  EXPECT_TRUE(Load(lesson, file));
  EXPECT_EQ(lesson.GetCount(), 100);
}

// Empty input leaves no entries, so the old entry must be cleared by Read itself.
TEST(Lesson, ReadEmptiesTheLessonFirst) {
  CLesson lesson;
  lesson.InsertItem(0, Item(u"い", u"い", u"old"));
  Load(lesson, "");
  EXPECT_EQ(lesson.GetCount(), 0);
}

// Inserting at an index equal to the count appends. An index that is negative or at least the
// count throws CInvalidArgError. ClearItem empties an entry's fields but keeps the entry in place.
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

// Repairs as the cases show: ASCII or a space in the written form or reading becomes '？'. A
// trailing '/' in a reading or meaning goes, one at a time. '／' becomes '/'. A non-ASCII,
// non-Latin character or a control character in the meaning becomes '?'.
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

// Each case is checked in a fresh lesson. After that, the "//" reading is repaired once more on
// its own to show that one repair leaves it invalid.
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

// One invalid entry, here in the middle, makes the whole lesson invalid. FixLesson repairs the
// first and last invalid entries alike.
TEST(Lesson, LessonValidityStopsAtNothingAndFixLessonRepairsEveryEntry) {
  CLesson lesson;
  AddItems(lesson, {Item(u"一", u"いち", u"one"), Item(u"二x", u"に", u"two"), Item(u"三", u"さん/", u"three")});
  EXPECT_FALSE(lesson.IsLessonValid());
  lesson.FixLesson();
  EXPECT_TRUE(lesson.IsLessonValid());
  EXPECT_EQ(Describe(lesson), u"一|いち|one,二？|に|two,三|さん|three");
}

// ｱｲ becomes the single bytes 0xB1 0xB2 with no other byte before them.
TEST(Lesson, HalfWidthKatakanaInTheReadingAreWrittenAsSingleBytes) {
  CLesson lesson;
  lesson.InsertItem(0, Item(u"食", u"ｱｲ", u"x"));
  EXPECT_EQ(Save(lesson), "\xBF\xA9 [\xB1\xB2] /x/\r\n");
}

// 〓 in EUC-JP, what a character without a form becomes in the written form and the reading.
const std::string kGeta = "\xA2\xAE";

// `line` is the exact bytes expected for the entry.
struct UnwritableCase {
  const char16_t* written;
  const char16_t* reading;
  const char16_t* meaning;
  std::string line;  // as written, without its CR LF
};

// 噓 and the private-use characters have no EUC-JP form. 𠮷 is a surrogate pair that becomes a
// single 〓. In the meaning, é also becomes '?', although validity accepts it.
const UnwritableCase kUnwritable[] = {
    {u"噓", u"うそ", u"lie", kGeta + " [\xA4\xA6\xA4\xBD] /lie/"},         // outside Shift-JIS
    {u"𠮷野", u"よしの", u"x", kGeta + "\xCC\xEE [\xA4\xE8\xA4\xB7\xA4\xCE] /x/"},  // a pair is one character
    {u"あ", u"噓𠮷", u"x", kA + " [" + kGeta + kGeta + "] /x/"},
    {u"あ", u"あ", u"caf\u00e9 噓 𠮷", kA + " [" + kA + "] /caf? ? ?/"},  // '?' in the meaning
    {u"\uE000\uE001", u"\uE002", u"\uE003", kGeta + kGeta + " [" + kGeta + "] /?/"},  // Shift-JIS from 0xF0 on
};

// Every unwritable entry is named by ItemsChangedByWriting, and the plain last entry is not.
// AsWritten must predict each entry as it reads back, and the reread lesson has nothing left to
// change.
TEST(Lesson, CharactersALessonFileCannotHoldAreWrittenAsGetaOrQuestionMark) {
  CLesson lesson;
  for (const UnwritableCase& c : kUnwritable) lesson.InsertItem(lesson.GetCount(), Item(c.written, c.reading, c.meaning));
  lesson.InsertItem(lesson.GetCount(), Item(u"食", u"た", u"eat"));
  std::string expected;
  for (const UnwritableCase& c : kUnwritable) expected += c.line + "\r\n";
  const std::string bytes = Save(lesson);
  EXPECT_EQ(bytes, expected + Line("\xBF\xA9", "\xA4\xBF", "eat"));

  // The entries that change are named, and what they read back as is what was written.
  EXPECT_EQ(lesson.ItemsChangedByWriting(), (std::vector<int>{0, 1, 2, 3, 4}));
  CLesson read;
  ASSERT_TRUE(Load(read, bytes));
  ASSERT_EQ(read.GetCount(), lesson.GetCount());
  for (int i = 0; i < lesson.GetCount(); ++i) {
    EXPECT_TRUE(lesson.AsWritten(lesson.GetItem(i)) == read.GetItem(i)) << i;
  }
  EXPECT_EQ(std::u16string(read.GetItem(1).m_szKanji), u"〓野");
  EXPECT_TRUE(read.ItemsChangedByWriting().empty());
}

// ｱｲ is listed because it reads back as a different pair. The entry with an empty written form is
// not listed because it is never written. The tab in the third meaning is written unchanged.
TEST(Lesson, HalfWidthKatakanaAndEmptyWrittenFormsInTheChangedList) {
  CLesson lesson;
  AddItems(lesson, {
                       Item(u"食", u"ｱｲ", u"x"),     // single bytes that read back as a pair
                       Item(u"", u"噓", u"x"),       // not written at all
                       Item(u"食", u"た", u"a\tb"),  // written as it is
                   });
  EXPECT_EQ(lesson.ItemsChangedByWriting(), std::vector<int>{0});
}

TEST(Lesson, FieldsAreWrittenWhole) {
  for (const std::u16string& prefix : {std::u16string(u""), std::u16string(u"a")}) {
    // With the 'a' prefix, the written form is 1 byte plus 1022 kanji, or 2045 bytes, so the field
    // end moves to match.
    std::u16string written = prefix + std::u16string(1023 - prefix.size(), u'漢');
    CLesson lesson;
    lesson.InsertItem(0, Item(written, u"", u"x"));
    std::string bytes = Save(lesson);
    size_t end = bytes.find(" [");
    ASSERT_EQ(end, prefix.size() + 2 * (1023 - prefix.size()));
    for (size_t i = prefix.size(); i < end; i += 2) {
      ASSERT_EQ(bytes.substr(i, 2), "\xB4\xC1") << i;  // 漢
    }
    EXPECT_EQ(bytes.substr(end), " [] /x/\r\n");
    // A full field is written whole and unchanged, so nothing is listed as changed.
    EXPECT_TRUE(lesson.ItemsChangedByWriting().empty());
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
  // The test is skipped unless the data folder is set and the lessons have been made.
  const std::wstring folder = editortest::DataFolder();
  if (folder.empty()) GTEST_SKIP() << "BM_DATA_DIR is not set";
#ifdef _WIN32
  const std::wstring base = folder + L"\\";
#else
  const std::wstring base = folder + L"/";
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
    // Counting '\n' assumes every line of a made lesson ends with a line feed and is an entry. The
    // lesson count must equal it, and the bytes must come back unchanged.
    for (char c : bytes) lines += c == '\n';
    CLesson lesson;
    Load(lesson, bytes);
    EXPECT_EQ(lesson.GetCount(), lines) << fileio::WideToUtf8(name);
    EXPECT_TRUE(Save(lesson) == bytes) << fileio::WideToUtf8(name) << " differs when written back";
  }
}

}  // namespace
