/*
 * Writes a two-character set into a temporary folder with the JIS/GB bases and reads it back, both
 * as raw index bytes and through the handheld readers that find a record by key and open it. Other
 * tests write into folders where a target name is held by a directory, to check that a failed
 * write names the file, leaves no .tmp or .old file and keeps the old pair.
 */
#include "tools/strokemake/StrokeFileSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/FeedbackRecord.h"
#include "handheld/ink/StrokeData.h"
#include "platform/fileio/CoreFile.h"
#include "platform/testsupport/TempDir.h"

namespace strokemake {
namespace {

// Two characters: one stroke left to right, and a cross (down, then right).
class StrokeFileSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cross is added first, yet the index lists it second.
    ASSERT_TRUE(set_.Add(0xB0A1, {{{0.5, 0.0}, {0.5, 1.0}}, {{0.0, 0.5}, {1.0, 0.5}}}));
    ASSERT_TRUE(set_.Add(0x3021, {{{0.1, 0.5}, {0.9, 0.5}}}));
    std::string error;
    ASSERT_TRUE(set_.Write(dir_.Root().wstring(), kJisGbStrokeSet, error)) << error;
    folders_ = {dir_.Root().wstring()};
  }
  bool OpenRecord(uint32_t key, const wchar_t* base, fileio::CoreFile& file) {
    const StrokeRecordRef ref = FindStrokeRecord(key, std::wstring(base) + L".ind", folders_);
    return OpenStrokeRecord(ref, std::wstring(base) + L".dat", folders_, file);
  }
  CStrokeFileSet set_;
  testsupport::TempDir dir_;
  DataFolders folders_;
};

TEST_F(StrokeFileSetTest, IndexesAreSortedTwelveByteEntries) {
  const std::string index = dir_.Read("feedback.ind");
  // Two 12-byte entries, sorted by key so 0x3021 comes first whatever the order of Add.
  ASSERT_EQ(index.size(), 24u);
  const StrokeIndexEntry first = DecodeIndexEntry(reinterpret_cast<const uint8_t*>(index.data()));
  const StrokeIndexEntry second = DecodeIndexEntry(reinterpret_cast<const uint8_t*>(index.data()) + 12);
  EXPECT_EQ(first.key, 0x3021u);
  EXPECT_EQ(second.key, 0xB0A1u);
  EXPECT_EQ(first.offset, 0u);
  EXPECT_EQ(second.offset, 5u);  // after 1 count byte + 4
  EXPECT_EQ(first.extra, 0u);
  EXPECT_FALSE(std::filesystem::exists(dir_.Root() / "feedback.ind.tmp"));
}

// A pair that cannot be put in place leaves no temporary file and says which.
TEST_F(StrokeFileSetTest, FailedWriteLeavesNoTemporaryFiles) {
  testsupport::TempDir other;
  // The small pair is written first and succeeds; the large pair then fails because a directory
  // holds its data file's name.
  std::filesystem::create_directories(other.Root() / "lgstrokes.dat");  // cannot be replaced by a file
  std::string error;
  EXPECT_FALSE(set_.Write(other.Root().wstring(), kJisGbStrokeSet, error));
  EXPECT_NE(error.find("lgstrokes.dat"), std::string::npos) << error;
  for (const auto& entry : std::filesystem::directory_iterator(other.Root()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  EXPECT_TRUE(std::filesystem::is_directory(other.Root() / "lgstrokes.dat"));
}

// The index cannot be put in place after the data file could: the old pair
// comes back whole, so no new data file is left beside the old index.
TEST_F(StrokeFileSetTest, PairThatCannotBeReplacedWholeKeepsTheOldPair) {
  testsupport::TempDir other;
  other.Write("strokes.dat", "old data");
  // A non-empty directory under the index's name: the old data file is moved aside and the new one
  // placed, the index cannot be placed, so the new data is removed and the old data moved back.
  std::filesystem::create_directories(other.Root() / "strokes.ind" / "busy");
  std::string error;
  EXPECT_FALSE(set_.Write(other.Root().wstring(), kJisGbStrokeSet, error));
  EXPECT_NE(error.find("strokes.dat"), std::string::npos) << error;
  EXPECT_EQ(other.Read("strokes.dat"), "old data");
  EXPECT_TRUE(std::filesystem::is_directory(other.Root() / "strokes.ind" / "busy"));
  for (const auto& entry : std::filesystem::directory_iterator(other.Root())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_NE(entry.path().extension(), ".old") << entry.path();
  }
}

TEST_F(StrokeFileSetTest, RecordsReadBackWithTheHandheldReaders) {
  fileio::CoreFile file;
  ASSERT_TRUE(OpenRecord(0xB0A1, L"lgstrokes", file));
  CCharStrokes strokes;
  ASSERT_TRUE(strokes.Read(file, false));
  ASSERT_EQ(strokes.Count(), 2u);
  // Each stroke of the large record has 24 grid points; the vertical at x 0.5 starts at cell (12,
  // 0) and the horizontal ends at (23, 12).
  EXPECT_EQ(strokes.At(0).Count(), 24u);
  EXPECT_EQ(strokes.At(0).At(0), (StrokePoint{12, 0}));
  EXPECT_EQ(strokes.At(1).At(23), (StrokePoint{23, 12}));

  ASSERT_TRUE(OpenRecord(0xB0A1, L"strokes", file));
  CStrokePath trail;
  ASSERT_TRUE(trail.Read(file, true));
  // The small record is one trail for both strokes; index 16 holds (0, 8), the horizontal stroke's
  // start on the 16 grid.
  ASSERT_EQ(trail.Count(), 32u);
  EXPECT_EQ(trail.At(16), (StrokePoint{0, 8}));

  ASSERT_TRUE(OpenRecord(0xB0A1, L"feedback", file));
  CFeedbackRecord feedback;
  ASSERT_TRUE(feedback.Attach(std::move(file)));
  ASSERT_EQ(feedback.StrokeCount(), 2u);
  FeedbackStroke stroke;
  ASSERT_TRUE(feedback.ReadStroke(0, stroke));
  EXPECT_EQ(stroke.firstToMiddle, 8);
  ASSERT_TRUE(feedback.ReadStroke(1, stroke));
  EXPECT_EQ(stroke.firstToLast, 4);
}

TEST(StrokeFileSetWriteTest, EachKeySpaceWritesItsOwnBaseNames) {
  CStrokeFileSet set;
  ASSERT_TRUE(set.Add(0xA440, {{{0.1, 0.5}, {0.9, 0.5}}}));
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(set.Write(dir.Root().wstring(), kKsStrokeSet, error)) << error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Root())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  // kKsStrokeSet prefixes every base with "ks"; the names are sorted because directory order is
  // unspecified.
  EXPECT_EQ(names, (std::vector<std::string>{"ksfeedback.dat", "ksfeedback.ind", "kslgstrokes.dat", "kslgstrokes.ind",
                                             "ksstrokes.dat", "ksstrokes.ind"}));
}

TEST(StrokeFileSetAddTest, RefusesWhatARecordCannotHold) {
  CStrokeFileSet set;
  // An empty character, an empty stroke and 256 strokes are refused; 255 strokes is the most a
  // record counts.
  EXPECT_FALSE(set.Add(1, {}));
  EXPECT_FALSE(set.Add(2, {{{0, 0}}, {}}));
  EXPECT_FALSE(set.Add(3, CharacterShape(256, Polyline{{0, 0}, {1, 1}})));
  EXPECT_TRUE(set.Add(4, CharacterShape(255, Polyline{{0, 0}, {1, 1}})));
  EXPECT_TRUE(set.Add(4, {{{0, 0}}}));  // a second shape for a key is ignored
  EXPECT_EQ(set.Count(), 1u);
}

TEST(StrokeFileSetWriteTest, UnwritableFolderIsReported) {
  CStrokeFileSet set;
  set.Add(1, {{{0, 0}}});
  std::string error;
  // The folder does not exist, so creating the first temporary file fails.
  EXPECT_FALSE(set.Write(L"/nonexistent-folder/x", kJisGbStrokeSet, error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
}

}  // namespace
}  // namespace strokemake
