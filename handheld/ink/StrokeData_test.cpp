/*
 * Tests the index lookup both on disk and through the in-memory CStrokeIndex, and checks that the
 * two always agree. Each case writes index bytes into a temporary folder and runs FindStrokeRecord
 * on them, then loads the same bytes into a memory index and compares. Other tests cover folder
 * order, device-path mapping, randomly built indexes, and hex key formatting and parsing.
 */
#include "handheld/ink/StrokeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "handheld/ink/StrokeIndex.h"
#include "handheld/ink/StrokeTestFiles.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/DevicePath.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"

namespace {

using stroketest::IndexEntryBytes;

std::string Entries(const std::vector<std::pair<uint32_t, uint32_t>>& entries) {
  std::string bytes;
  // Every entry carries a nonzero third word, so the lookups are shown to ignore that word.
  for (const auto& [key, offset] : entries) bytes += IndexEntryBytes(key, offset, 0xDEADBEEF);
  return bytes;
}

struct FindCase {
  const char* name;
  std::string index;
  uint32_t key;
  bool found;
  uint32_t offset;
};

TEST(FindStrokeRecordTest, SearchesTheIndexAsStored) {
  const std::string three = Entries({{0x0041, 7}, {0x3021, 100}, {0x7426, 250}});
  const std::string highBit = Entries({{0x7FFFFFFF, 1}, {0x80000000, 2}, {0xFFFFFFFF, 3}});
  // The "single-byte character" case repeats "first key" with a key below 0x100. The key 0x0041 is
  // the first entry in `three`.
  const FindCase cases[] = {
      {"empty index", "", 0x3021, false, 0},
      {"shorter than one entry", three.substr(0, 11), 0x0041, false, 0},
      {"first key", three, 0x0041, true, 7},
      {"middle key", three, 0x3021, true, 100},
      {"last key", three, 0x7426, true, 250},
      {"between two keys", three, 0x3022, false, 0},
      {"below every key", three, 0x0040, false, 0},
      {"beyond the last key", three, 0x7427, false, 0},
      {"single-byte character", three, 0x0041, true, 7},
      {"trailing bytes ignored", three + std::string(11, '\x01'), 0x7426, true, 250},
      {"trailing partial entry not read", three + IndexEntryBytes(0x9000, 9).substr(0, 8), 0x9000, false, 0},
      {"keys compare unsigned", highBit, 0x80000000, true, 2},
      {"largest key", highBit, 0xFFFFFFFF, true, 3},
      {"one entry", Entries({{0x2422, 5}}), 0x2422, true, 5},
  };
  testsupport::TempDir dir;
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same file name is rewritten for each case, so every lookup reads only that case's bytes.
    dir.Write("strokes.ind", c.index);
    const StrokeRecordRef ref = FindStrokeRecord(c.key, L"strokes.ind", {dir.Root().wstring()});
    EXPECT_EQ(ref.found, c.found);
    if (c.found) {
      EXPECT_EQ(ref.offset, c.offset);
    }
    CStrokeIndex memory;
    // The memory index must give the file search's answer on every case, including the not-found
    // offset of 0.
    memory.LoadBytes(reinterpret_cast<const uint8_t*>(c.index.data()), c.index.size());
    const StrokeRecordRef fromMemory = memory.Find(c.key);
    EXPECT_EQ(fromMemory.found, ref.found);
    EXPECT_EQ(fromMemory.offset, ref.offset);
  }
}

TEST(FindStrokeRecordTest, MissingIndexFindsNothing) {
  testsupport::TempDir dir;
  EXPECT_FALSE(FindStrokeRecord(0x3021, L"strokes.ind", {dir.Root().wstring()}).found);
  // An empty folder list finds nothing, the same as a folder without the file.
  EXPECT_FALSE(FindStrokeRecord(0x3021, L"strokes.ind", {}).found);
  CStrokeIndex index;
  EXPECT_FALSE(index.Load(L"strokes.ind", {dir.Root().wstring()}));
  EXPECT_FALSE(index.Find(0x3021).found);
}

TEST(FindStrokeRecordTest, FirstFolderThatHasTheFileWinsAndFilesResolveApart) {
  testsupport::TempDir first, second, third;
  // The first folder has no files, and the second has only the index. The lookup therefore reads
  // the second folder's entry, at offset 1, not the third's.
  second.Write("feedback.ind", Entries({{0x3021, 1}}));
  third.Write("feedback.ind", Entries({{0x3021, 2}}));
  third.Write("feedback.dat", "abc");
  const DataFolders folders = {first.Root().wstring(), second.Root().wstring(), third.Root().wstring()};
  const StrokeRecordRef ref = FindStrokeRecord(0x3021, L"feedback.ind", folders);
  ASSERT_TRUE(ref.found);
  EXPECT_EQ(ref.offset, 1u);
  // The data file is found on its own, in the third folder.
  fileio::CoreFile data;
  // The data file is looked up by its own name, so it comes from the third folder even though the
  // index came from the second.
  ASSERT_TRUE(OpenStrokeRecord(ref, L"feedback.dat", folders, data));
  char c = 0;
  ASSERT_EQ(data.Read(&c, 1), 1u);
  // Offset 1 into "abc" lands on 'b'.
  EXPECT_EQ(c, 'b');
}

TEST(FindStrokeRecordTest, DeviceFoldersMapUnderTheDeviceRoot) {
  testsupport::TempDir root;
  std::filesystem::create_directories(root.Root() / "Windows");
  root.Write("Windows/strokes.ind", Entries({{0x3021, 42}}));
  const std::wstring previous = fileio::GetDeviceRoot();
  // The device root is swapped for the lookup and restored straight after it, before any
  // expectation runs, so later tests see the previous root.
  fileio::SetDeviceRoot(root.Root().wstring());
  EXPECT_EQ(DataFilePath(L"\\Windows", L"strokes.ind"), L"\\Windows\\strokes.ind");
  // "\Storage Card" has no file under the temporary root, so the lookup falls through to
  // "\Windows".
  const StrokeRecordRef ref = FindStrokeRecord(0x3021, L"strokes.ind", {L"\\Storage Card", L"\\Windows"});
  fileio::SetDeviceRoot(previous);
  EXPECT_TRUE(ref.found);
  EXPECT_EQ(ref.offset, 42u);
}

// The in-memory index of a marking pass must agree with the file search on
// any file, sorted or not, with duplicates and trailing bytes.
TEST(FindStrokeRecordTest, MemoryIndexAgreesWithFileSearchOnAnyBytes) {
  testsupport::TempDir dir;
  // A fixed seed makes every round reproducible, and a failure message names its round and key.
  std::mt19937 random(12345);
  for (int round = 0; round < 40; ++round) {
    const size_t count = random() % 40;
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    // Keys below 64 make duplicate keys likely among up to 39 entries.
    for (size_t i = 0; i < count; ++i) entries.push_back({random() % 64, static_cast<uint32_t>(random())});
    // Only even rounds sort their entries, so odd rounds exercise unsorted files.
    if (round % 2 == 0) std::sort(entries.begin(), entries.end());
    // Between 0 and 11 trailing bytes are added, never a whole extra entry.
    const std::string bytes = Entries(entries) + std::string(random() % 12, '\x7F');
    dir.Write("x.ind", bytes);
    CStrokeIndex memory;
    ASSERT_TRUE(memory.Load(L"x.ind", {dir.Root().wstring()}));
    // Keys 64 and 65 can never be present, so each round also checks lookups that must miss.
    for (uint32_t key = 0; key < 66; ++key) {
      const StrokeRecordRef a = FindStrokeRecord(key, L"x.ind", {dir.Root().wstring()});
      const StrokeRecordRef b = memory.Find(key);
      ASSERT_EQ(a.found, b.found) << "round " << round << " key " << key;
      ASSERT_EQ(a.offset, b.offset) << "round " << round << " key " << key;
    }
  }
}

TEST(StrokeKeyTest, FourLowerCaseHexDigitsAndBack) {
  EXPECT_EQ(FormatStrokeKey(0x3021), L"3021");
  EXPECT_EQ(FormatStrokeKey(0xB0A1), L"b0a1");
  EXPECT_EQ(FormatStrokeKey(0x41), L"0041");
  uint32_t key = 0;
  EXPECT_TRUE(ParseStrokeKey(L"b0a1", key));
  EXPECT_EQ(key, 0xB0A1u);
  EXPECT_TRUE(ParseStrokeKey(L"0x3021", key));
  EXPECT_EQ(key, 0x3021u);
  EXPECT_TRUE(ParseStrokeKey(L"B0A1", key));
  EXPECT_EQ(key, 0xB0A1u);
  // "123456789" has nine digits and is too long. "-1" and "30 21" contain characters that are not
  // hex digits.
  for (const wchar_t* bad : {L"", L"0x", L"30g1", L"123456789", L"-1", L"30 21"}) {
    EXPECT_FALSE(ParseStrokeKey(bad, key)) << fileio::WideToUtf8(bad);
  }
}

}  // namespace
