/*
 * Tests CStrokeMarker in both lookup modes against index files written to a temporary folder.
 * Random index files check that the in-memory pass matches one lookup at a time. MarkStrokeData is
 * run on decks read from small lesson files in several character sets.
 */
#include "handheld/ink/StrokeMarker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "handheld/app/LessonDeck.h"
#include "handheld/ink/StrokeTestFiles.h"
#include "platform/testsupport/TempDir.h"

namespace {

using stroketest::IndexEntryBytes;

// Each key becomes an index entry with offset 0. Only presence in the index is tested, so no data
// file is written.
std::string IndexOf(std::vector<uint32_t> keys) {
  std::string bytes;
  for (uint32_t k : keys) bytes += IndexEntryBytes(k, 0);
  return bytes;
}

// Each TEST_P runs once with Memory and once with OnDisk.
class StrokeMarkerTest : public ::testing::TestWithParam<CStrokeMarker::Lookup> {
 protected:
  CStrokeMarker Marker() const {
    // Base names only; the constructor appends the index suffix.
    return CStrokeMarker({dir_.Root().wstring()}, L"strokes", L"lgstrokes", L"feedback", GetParam());
  }
  testsupport::TempDir dir_;
};

TEST_P(StrokeMarkerTest, FlagsTellWhichIndexesHoldTheKey) {
  dir_.Write("strokes.ind", IndexOf({0x0041, 0x3021, 0x3022}));
  dir_.Write("lgstrokes.ind", IndexOf({0x3021, 0x3023}));
  dir_.Write("feedback.ind", IndexOf({0x3021, 0x3024}));
  CStrokeMarker marker = Marker();
  // Eight stale values against seven keys show that MarkRow resizes as well as overwrites.
  std::vector<StrokeDataFlags> flags = {9, 9, 9, 9, 9, 9, 9, 9};
  marker.MarkRow({0x3021, 0x3022, 0x3023, 0x3024, 0x3025, 0x0041, 0x3021}, flags);
  // 0x3021 is in all three indexes, giving 1 | 2 = 3; 0x3022 is only in strokes.ind and 0x3023
  // only in lgstrokes.ind, giving 1 each; 0x3024 is only in feedback.ind, giving 2; 0x3025 is
  // nowhere, giving 0. The repeated 0x3021 gives 3 again, from the cache in Memory mode.
  EXPECT_EQ(flags, (std::vector<StrokeDataFlags>{3, 1, 1, 2, 0, 1, 3}));
  marker.MarkRow({}, flags);
  EXPECT_TRUE(flags.empty());
}

TEST_P(StrokeMarkerTest, MissingFilesMeanNoData) {
  // Only the feedback index exists: the two missing animation indexes give no bit rather than an
  // error.
  dir_.Write("feedback.ind", IndexOf({0x3021}));
  CStrokeMarker marker = Marker();
  EXPECT_EQ(marker.FlagsFor(0x3021), kStrokeFeedbackData);
  EXPECT_EQ(marker.FlagsFor(0x3022), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLookups, StrokeMarkerTest,
                         ::testing::Values(CStrokeMarker::Lookup::Memory, CStrokeMarker::Lookup::OnDisk));

// The pass that reads each index once gives every key the flags that one
// lookup at a time gives, whatever the files hold (unsorted, duplicate keys,
// trailing bytes).
TEST(StrokeMarkerEquivalenceTest, MemoryPassEqualsOneLookupAtATime) {
  testsupport::TempDir dir;
  // A fixed seed makes a failing round repeatable.
  std::mt19937 random(777);
  for (int round = 0; round < 20; ++round) {
    for (const char* name : {"strokes.ind", "lgstrokes.ind", "feedback.ind"}) {
      std::vector<uint32_t> keys;
      const size_t count = random() % 30;
      // Keys are drawn from 48 values, so duplicates are likely. The row 0x3018 to 0x3057 also
      // covers keys below and above every drawn one.
      for (size_t i = 0; i < count; ++i) keys.push_back(0x3020 + random() % 48);
      // About one round in three leaves the keys unsorted.
      if (random() % 3 != 0) std::sort(keys.begin(), keys.end());
      // Zero to eleven trailing bytes follow the entries.
      dir.Write(name, IndexOf(keys) + std::string(random() % 12, '\x30'));
    }
    // No lookup argument, so this marker uses Memory.
    CStrokeMarker memory({dir.Root().wstring()}, L"strokes", L"lgstrokes", L"feedback");
    CStrokeMarker disk({dir.Root().wstring()}, L"strokes", L"lgstrokes", L"feedback",
                       CStrokeMarker::Lookup::OnDisk);
    std::vector<uint32_t> row;
    for (uint32_t key = 0x3018; key < 0x3058; ++key) row.push_back(key);
    std::vector<StrokeDataFlags> a, b;
    memory.MarkRow(row, a);
    disk.MarkRow(row, b);
    ASSERT_EQ(a, b) << "round " << round;
  }
}

// A lesson of two entries (EUC-JP): 0x3021 0x3022, then 0x3023 0x3021 0x3024.
TEST(MarkStrokeDataTest, EveryWrittenCharacterOfEveryEntryIsMarked) {
  testsupport::TempDir dir;
  dir.Write("strokes.ind", IndexOf({0x3022}));
  dir.Write("lgstrokes.ind", IndexOf({0x3021}));
  dir.Write("feedback.ind", IndexOf({0x3021, 0x3024}));
  const std::wstring lesson = dir.Write(
      "two.kf", "\xB0\xA1\xB0\xA2 [\xA4\xA2] /a/\r\n\xB0\xA3\xB0\xA1\xB0\xA4 [\xA4\xA4] /b/\r\n");
  for (auto lookup : {CStrokeMarker::Lookup::Memory, CStrokeMarker::Lookup::OnDisk}) {
    CStudyDeck deck(lesson, lesson + L".st", 0);
    ASSERT_EQ(deck.GetCount(), 2);
    // The value 9 matches no flag combination, so any 9 left behind would show an entry that was
    // skipped.
    std::ranges::fill(deck.GetEntry(1)->WrittenFlags(), uint8_t{9});  // stale flags are replaced
    MarkStrokeData(deck, L"strokes", L"lgstrokes", L"feedback", {dir.Root().wstring()}, lookup);
    EXPECT_EQ(std::vector<StrokeDataFlags>(deck.GetEntry(0)->WrittenFlags().begin(), deck.GetEntry(0)->WrittenFlags().end()),
              (std::vector<StrokeDataFlags>{3, 1}));
    EXPECT_EQ(std::vector<StrokeDataFlags>(deck.GetEntry(1)->WrittenFlags().begin(), deck.GetEntry(1)->WrittenFlags().end()),
              (std::vector<StrokeDataFlags>{0, 3, 2}));
    // The readings are not touched: they always claim both kinds of data.
    EXPECT_EQ(deck.GetEntry(0)->ReadingFlags().front(), 3);
  }
}

TEST(MarkStrokeDataTest, NoDataFoldersMarksEverythingZero) {
  testsupport::TempDir dir;
  const std::wstring lesson = dir.Write("one.kf", "\xB0\xA1 [\xA4\xA2] /a/\r\n");
  CLessonDeck deck(lesson, 0);
  // With an empty folder list no index is found, yet the flags vector still has one entry.
  MarkStrokeData(deck, L"strokes", L"lgstrokes", L"feedback", {});
  ASSERT_EQ(deck.GetEntry(0)->WrittenFlags().size(), 1u);
  EXPECT_EQ(deck.GetEntry(0)->WrittenFlags()[0], 0);
}

// The same two bytes are a GB 2312 hanzi, a Big5 and a KS X 1001 character:
// each lesson finds its own set's files, and a set that is not installed
// gives no flags rather than another set's strokes.
TEST(MarkStrokeDataTest, EachCharacterSetReadsItsOwnSet) {
  testsupport::TempDir dir;
  for (const char* name : {"strokes.ind", "lgstrokes.ind", "feedback.ind"}) dir.Write(name, IndexOf({0xB0A1}));
  // Only the Big5 animation index is written, so a Big5 lesson can get bit 0 and nothing else.
  dir.Write("b5lgstrokes.ind", IndexOf({0xB0A1}));  // Big5: animation only
  const struct {
    const char* file;
    CharsetKind kind;
    StrokeDataFlags flags;
  } cases[] = {{"a.gb", CHARSET_GB, 3},   {"a.kf", CHARSET_EUCJP, 0}, {"a.b5", CHARSET_BIG5, 1},
               {"a.euk", CHARSET_EUCKR, 0}, {"a.uc", CHARSET_UNICODE, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::wstring lesson = dir.Write(c.file, "\xB0\xA1 [\xB0\xA1] /a/\r\n");
    CLessonDeck deck(lesson, 0);
    // Unicode has no set, so only its key space is checked.
    if (c.kind == CHARSET_UNICODE) {
      EXPECT_EQ(StrokeKeySpaceFor(c.kind), StrokeKeySpace::kNone);
      continue;
    }
    ASSERT_EQ(deck.GetCount(), 1);
    ASSERT_EQ(deck.GetEntry(0)->Written().size(), 1u);
    const StrokeSetBases* bases = StrokeSetBasesFor(StrokeKeySpaceFor(c.kind));
    ASSERT_NE(bases, nullptr);
    const StrokeSetNames names(*bases);
    MarkStrokeData(deck, &names, {dir.Root().wstring()});
    ASSERT_EQ(deck.GetEntry(0)->WrittenFlags().size(), 1u);
    EXPECT_EQ(deck.GetEntry(0)->WrittenFlags()[0], c.flags);
    // A null set clears the flag that was set just before.
    MarkStrokeData(deck, nullptr, {dir.Root().wstring()});
    EXPECT_EQ(deck.GetEntry(0)->WrittenFlags()[0], 0);
  }
  EXPECT_EQ(StrokeKeySpaceFor(CHARSET_JIS), StrokeKeySpace::kJisGb);
  EXPECT_EQ(StrokeKeySpaceFor(CHARSET_SJIS), StrokeKeySpace::kJisGb);
  EXPECT_EQ(StrokeSetBasesFor(StrokeKeySpace::kNone), nullptr);
}

}  // namespace
