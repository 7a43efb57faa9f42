/*
 * Tests how CLessonDeck turns lesson files into entries, comparing each deck's entries as text
 * built by DescribeAll. A table of raw byte files is written to a temporary folder, each named
 * with the extension that picks its character set. Each file is loaded twice: once through the
 * deck, and once through a deck whose decoder hides its class. Further tests cover stroke flags, a
 * missing file, the load limit, files added in order, and, when the data is installed, a real
 * dictionary and the made lessons. Every deck gets its own CRandomGenerator seeded by FixedSeed,
 * so runs repeat.
 */
#include "handheld/app/LessonDeck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "handheld/app/LessonTestSupport.h"
#include "platform/testsupport/TempDir.h"

namespace {

using namespace std::string_literals;
using lessontest::DescribeAll;

// One file to load. The same bytes can give different entries under different extensions: a "/"
// inside brackets becomes 2128 for ".kf" and ".euc" but 003b for ".sjs" and ".jis".
struct LessonCase {
  const char* name;  // the file name gives the character set
  std::string bytes;
  const char* expected;  // entries joined by "|"
};

// EUC-JP bytes: B0A1/B0A2 are the kanji 0x3021/0x3022, A4A2/A4A4 the kana 0x2422/0x2424.
const LessonCase kLessons[] = {
    {"editor.kf", "\xB0\xA1\xB0\xA2 [\xA4\xA2/\xA4\xA4] /to eat/to drink/\r\n",
     "3021,3022 [2422,2128,2424] to eat; to drink|"},
    {"two.kf", "\xB0\xA1 [\xA4\xA2] /one/\r\n\xB0\xA2 [\xA4\xA4] /two/\r\n",
     "3021 [2422] one|3022 [2424] two|"},
    {"empty.kf", "", ""},
    {"ascii.kf", "just some text [x] /y/\r\n", ""},
    {"brackets.kf", "\xB0\xA1 [] /m/\r\n", "3021 [0020] m|"},
    {"nobrackets.kf", "\xB0\xA1 /meaning/\r\n", "3021 [] meaning|"},
    {"doubleslash.kf", "\xB0\xA1 [\xA4\xA2] /a//b/\r\n", "3021 [2422] a; ; b|"},
    {"trailing.kf", "\xB0\xA1 [\xA4\xA2] /a/ note\r\n\xB0\xA2 [\xA4\xA4] /b/",
     "3021 [2422] a;  note|3022 [2424] b|"},
    {"tab.kf", "\xB0\xA1 [\xA4\xA2] /mean\ting/ more\r\n\xB0\xA2 [\xA4\xA4] /next/\r\n",
     "3021 [2422] mean|3022 [2424] next|"},
    {"tabstops.kf", "\xB0\xA1 [x] /a\tb/\r\n\t\xB0\xA2 [y] /c/\r\n", "3021 [0078] a|"},
    {"leadingjunk.kf", "# comment\r\n\r\n\xB0\xA1 [\xA4\xA2] /m/\r\n", "3021 [2422] m|"},
    {"unbracketed.kf", "\xB0\xA1 \xA4\xA2\xA4\xA4] /m/\r\n", "3021 [2422,2424] m|"},
    {"badtrail.kf", "\xB0\xA1 [\xB0\x41] /m/\r\n", "3021 [00b0] m|"},
    {"latin.kf", "\xB0\xA1 [\xA4\xA2] /caf\xE9!/\r\n", "3021 [2422] caf\xC3\xA9|"},
    {"katakana.kf", "\xB0\xA1 [\xA4\xA2] /half\x8E\xB1width/\r\n", "3021 [2422] half|"},
    {"asciireading.kf", "\xB0\xA1 [a b] /m/\r\n", "3021 [0061,0020,0062] m|"},
    {"noreading.kf", "\xB0\xA1\r\n", ""},
    // A meaning of nothing but a byte that is not stored still counts, so
    // the entries after it load.
    {"dropped.kf", "\xB0\xA1 \tab\x8E\x00\xB0\xA2 [\xA4\xA2] /m/\r\n"s, "3021 [] |3022 [2422] m|"},
    {"unicode.uni", "\xB0\xA1 [\xA4\xA2] /m/\r\n", ""},
    {"shiftjis.sjs", "\xB0\xA1 [\xA4\xA2/\xA4\xA4] /m/\r\n", "3021 [2422,003b,2424] m|"},
    {"other.euc", "\xB0\xA1 [\xA4\xA2/\xA4\xA4] /m/\r\n", "3021 [2422,2128,2424] m|"},
    {"lesson.jis",
     "\x1B$B\x30\x21\x1B(B [\x1B$B\x24\x22\x1B(B/\x1B$B\x24\x24\x1B(B] /m/\r\n"
     "\x1B$B\x30\x22\x1B(B [\x1B$B\x24\x24\x1B(B] /n/\r\n",
     "3021 [2422,003b,2424] m|3022 [2424] n|"},
    {"lesson.b5", "\xA4\x40 [\xA4\xA1/\xA4\x5D] /one/\r\n", "a440 [a4a1,003b,a45d] one|"},
    {"lesson.gb", "\xB0\xA1 [\xC4\xE3] /you/\r\n", "b0a1 [c4e3] you|"},
    {"lesson.euk", "\xB0\xA1 [\xC7\xD1] /han/\r\n", "b0a1 [c7d1] han|"},
};

// A limit of 0 does not cut a load short, since the two-entry cases load both. After a plain load,
// GetTotal must match GetCount.
TEST(LessonDeck, ParsesLessonFilesAsWritten) {
  testsupport::TempDir dir;
  for (const LessonCase& c : kLessons) {
    // A fresh generator per case, so no deck depends on what an earlier case drew.
    CRandomGenerator random(lessontest::FixedSeed);
    CLessonDeck deck(dir.Write(c.name, c.bytes), 0, random);
    EXPECT_EQ(DescribeAll(deck), c.expected) << c.name;
    EXPECT_EQ(deck.GetTotal(), deck.GetCount()) << c.name;
  }
}

// The deck reads table decoders through an inlined fast path; every lesson
// above must come out the same through the plain virtual calls.
TEST(LessonDeck, FastPathGivesTheSameEntries) {
  // The same table, read without the inlined paths.
  testsupport::TempDir dir;
  for (const LessonCase& c : kLessons) {
    std::wstring path = dir.Write(c.name, c.bytes);
    CRandomGenerator random(lessontest::FixedSeed);
    // CHiddenDecoderDeck wraps each decoder in CHiddenDecoder. The reader's dynamic_cast to
    // CTableDecoder or CJISDecoder then fails, and ReadAs runs on the plain CCharDecoder
    // interface.
    lessontest::CHiddenDecoderDeck plain(random);
    plain.Load(path);
    EXPECT_EQ(DescribeAll(plain), c.expected) << c.name;
  }
}

// Two written characters and a reading of kana, separator and kana, which is three characters.
TEST(LessonDeck, FlagsFollowTheCharacters) {
  testsupport::TempDir dir;
  CRandomGenerator random(lessontest::FixedSeed);
  CLessonDeck deck(dir.Write("f.kf", "\xB0\xA1\xB0\xA2 [\xA4\xA2/\xA4\xA4] /m/\r\n"), 0, random);
  ASSERT_EQ(deck.GetCount(), 1);
  const CLessonEntry& e = *deck.GetEntry(0);
  // WrittenFlags is a span, so it is copied into a vector to compare. No stroke data is set for a
  // temporary file, so both flags stay 0.
  EXPECT_EQ(std::vector<uint8_t>(e.WrittenFlags().begin(), e.WrittenFlags().end()), std::vector<uint8_t>(2, 0));
  // Every reading character, the separator included, carries kReadingFlag: three 3s.
  EXPECT_EQ(e.ReadingFlags(), std::vector<uint8_t>(3, 3));
}

TEST(LessonDeck, MissingFileGivesAnEmptyDeckAndLimitStopsLoading) {
  testsupport::TempDir dir;
  CRandomGenerator random(lessontest::FixedSeed);
  CLessonDeck missing(dir.Path("none.kf"), 0, random);
  EXPECT_EQ(missing.GetCount(), 0);
  // Next on an empty deck gives null rather than failing.
  EXPECT_EQ(missing.Next(false), nullptr);

  std::wstring path = dir.Write("three.kf", "\xB0\xA1 /a/\r\n\xB0\xA2 /b/\r\n\xB0\xA3 /c/\r\n");
  // The limit of 2 stops the three-entry file after its second entry.
  CLessonDeck limited(path, 2, random);
  EXPECT_EQ(limited.GetCount(), 2);
  limited.Reset();  // clears the limit
  limited.Load(path);
  // Load appends rather than replacing: the 2 entries kept from before plus the 3 read again make
  // 5.
  EXPECT_EQ(limited.GetCount(), 5);
  EXPECT_EQ(limited.GetTotal(), 5);
}

TEST(LessonDeck, FilesAddUpInLoadingOrder) {
  testsupport::TempDir dir;
  CRandomGenerator random(lessontest::FixedSeed);
  CLessonDeck deck(dir.Write("a.kf", "\xB0\xA1 /a/\r\n"), 0, random);
  // The same bytes B0A1 come out as 3021 from ".kf" and ".jis" but as b0a1 from ".gb". Each file
  // keeps its own character set in the order added.
  deck.AddFile(dir.Write("b.gb", "\xB0\xA1 /b/\r\n"), dir.Path("b.gb.st"));
  fileio::CoreFile open;
  ASSERT_TRUE(open.OpenRead(dir.Write("c.jis", "\x1B$B\x30\x21\x1B(B /c/\r\n")));
  // AddFile also takes a file that is already open, moved in.
  deck.AddFile(std::move(open), dir.Path("c.jis.st"));
  EXPECT_EQ(DescribeAll(deck), "3021 [] a|b0a1 [] b|3021 [] c|");
  // LoadPath parses without the Unicode test and leaves the counts alone.
  deck.MarkRight(deck.GetEntry(0));
  // ".uni" gave no entries through Load in the table, but LoadPath reads this file as one entry.
  deck.LoadPath(dir.Write("d.uni", "\xB0\xA2 /d/\r\n"));
  EXPECT_EQ(deck.GetCount(), 4);
  EXPECT_EQ(deck.GetRight(), 1);
  // Four entries are held, while the total stays at the three counted before LoadPath.
  EXPECT_EQ(deck.GetTotal(), 3);
}

// Debian's EDICT as one lesson: every line starts with a double-byte
// character, so every line gives at least one entry (a meaning that holds a
// double-byte character gives two).
TEST(LessonDeckRealData, LoadsEdictAsOneLesson) {
#ifdef _WIN32
  // Windows builds reach the same installed file through drive Z:.
  const std::wstring path = L"Z:\\usr\\share\\edict\\edict";
#else
  const std::wstring path = L"/usr/share/edict/edict";
#endif
  fileio::CoreFile file;
  if (!file.OpenRead(path)) GTEST_SKIP() << "edict is not installed";
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
  file.Close();
  int lines = 0;
  // The number of lines is the count of '\n' bytes.
  for (char c : bytes) lines += c == '\n';
  CRandomGenerator random(lessontest::FixedSeed);
  CLessonDeck deck(path, 0, random);
  // Every line gives at least one entry. The extras must stay under 1% of the lines: for 200,000
  // lines, fewer than 202,000 entries.
  EXPECT_GE(deck.GetCount(), lines);
  EXPECT_LT(deck.GetCount(), lines + lines / 100);
  bool found = false;
  // The search stops at the first entry whose written form and reading both match.
  for (int i = 0; i < deck.GetCount() && !found; ++i) {
    const CLessonEntry& e = *deck.GetEntry(i);
    found = lessontest::Codes(e.Written()) == "3f29,2459,246b" && lessontest::Codes(e.Reading()) == "243f,2459,246b";
    if (found) {
      // rfind with position 0 is a prefix test. The meaning must start with these senses, and more
      // may follow the "; ".
      EXPECT_EQ(lessontest::Describe(e).rfind("3f29,2459,246b [243f,2459,246b] (v1,vt) (1) to eat; ", 0), 0u);
    }
  }
  EXPECT_TRUE(found) << "to eat";
}

// The lessons that come with the product, made by lessonmake into the data folder.
TEST(LessonDeckRealData, MadeLessonsLoadLineForLine) {
  const char* folder = std::getenv("BM_DATA_DIR");
  // An unset or empty variable skips the test rather than failing it.
  if (!folder || !*folder) GTEST_SKIP() << "BM_DATA_DIR is not set";
#ifdef _WIN32
  const std::wstring separator = L"\\";
#else
  const std::wstring separator = L"/";
#endif
  std::wstring base = fileio::Utf8ToWide(folder) + separator;
  // grade1.kf stands for the whole set. Without it the lessons are taken as not made.
  if (!fileio::FileExists(base + L"grade1.kf")) GTEST_SKIP() << "the lessons have not been made";
  for (const wchar_t* name : {L"grade1.kf", L"grade6.kf", L"secondary.kf", L"words-grade1.kf", L"words-grade6.kf"}) {
    fileio::CoreFile file;
    ASSERT_TRUE(file.OpenRead(base + name));
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    file.Read(bytes.data(), bytes.size());
    file.Close();
    int lines = 0;
    for (char c : bytes) lines += c == '\n';
    CRandomGenerator random(lessontest::FixedSeed);
    CLessonDeck deck(base + name, 0, random);
    // A made lesson has exactly one entry per line.
    EXPECT_EQ(deck.GetCount(), lines) << fileio::WideToUtf8(name);
    EXPECT_GT(lines, 0);
  }
  CRandomGenerator random(lessontest::FixedSeed);
  CLessonDeck grade1(base + L"grade1.kf", 0, random);
  ASSERT_EQ(grade1.GetCount(), 80);
  // The trailing space proves the written form is the single character 306c. A longer form would
  // continue with ",".
  EXPECT_EQ(lessontest::Describe(*grade1.GetEntry(0)).substr(0, 5), "306c ");
  EXPECT_EQ(fileio::WideToUtf8(grade1.GetEntry(0)->Meaning()), "one; one radical (no.1)");
}

}  // namespace
