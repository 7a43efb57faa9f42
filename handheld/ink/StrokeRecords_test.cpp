// The three record layouts: point trails, stroke paths and feedback records,
// read from files made here, whole and cut short.
#include <gtest/gtest.h>

#include <functional>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/FeedbackRecord.h"
#include "handheld/ink/StrokePath.h"
#include "handheld/ink/StrokeTestFiles.h"
#include "platform/fileio/CoreFile.h"
#include "platform/testsupport/TempDir.h"

namespace {

using Points = std::vector<StrokePoint>;

// Each test gets its own temporary folder. Files are made there from literal bytes and opened for
// reading, or written and read back as a string.
class StrokeRecordTest : public ::testing::Test {
 protected:
  // Opens a new file holding `bytes`, positioned after `skip` bytes (a new
  // name each time: Windows cannot rewrite a file that is still open).
  fileio::CoreFile Open(const std::string& bytes, int64_t skip = 0) {
    fileio::CoreFile file;
    // The counter makes record1.dat, record2.dat and so on, so every call gets a fresh file.
    EXPECT_TRUE(file.OpenRead(dir_.Write("record" + std::to_string(++files_) + ".dat", bytes)));
    EXPECT_TRUE(file.Seek(skip));
    return file;
  }
  // Runs `write` against a new out.dat, checks its return against `expectOk`, and closes the file
  // before reading the bytes back. A refused write is expected to leave the file empty.
  std::string Written(const std::function<bool(fileio::CoreFile&)>& write, bool expectOk = true) {
    fileio::CoreFile file;
    EXPECT_TRUE(file.CreateNew(dir_.Path("out.dat")));
    EXPECT_EQ(write(file), expectOk);
    file.Close();
    return dir_.Read("out.dat");
  }
  testsupport::TempDir dir_;
  int files_ = 0;
};

// `whole` is what Read is expected to return; `points` is the list it should hold afterwards
// either way.
struct PathCase {
  const char* name;
  std::string bytes;
  bool packed;
  bool whole;
  Points points;
};

TEST_F(StrokeRecordTest, StrokePathReadsPackedAndUnpackedRecords) {
  // Traced through Read: packed 0x3C is (3, 12). A count of 5 with two bytes left gives two points
  // and false. An unpacked count of 3 wants 6 bytes, gets 3, and keeps one pair. The pair 0xFF,
  // 0xC8 stays (255, 200) because Read checks no grid limit.
  const PathCase cases[] = {
      {"packed nibbles", std::string("\x03\x3C\x00\xFF", 4), true, true, {{3, 12}, {0, 0}, {15, 15}}},
      {"unpacked pairs", std::string("\x02\x05\x17\x00\x01", 5), false, true, {{5, 23}, {0, 1}}},
      {"no points", std::string("\x00", 1), true, true, {}},
      {"packed, cut short", std::string("\x05\x11\x22", 3), true, false, {{1, 1}, {2, 2}}},
      {"unpacked, half a point at the end", std::string("\x03\x01\x02\x03", 4), false, false, {{1, 2}}},
      {"no count byte", "", true, false, {}},
      {"bytes after the record are not read", std::string("\x01\x12\x34", 3), true, true, {{1, 2}}},
      {"out-of-grid bytes kept as read", std::string("\x01\xFF\xC8", 3), false, true, {{255, 200}}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    fileio::CoreFile file = Open(c.bytes);
    CStrokePath path;
    path.Append({9, 9});  // Read empties the list first
    EXPECT_EQ(path.Read(file, c.packed), c.whole);
    EXPECT_EQ(path.Points(), c.points);
  }
}

TEST_F(StrokeRecordTest, StrokePathWriteIsTheInverseOfRead) {
  CStrokePath path;
  // Points run from (0, 15) to (15, 0); every coordinate fits a nibble, so both layouts can hold
  // them.
  for (int i = 0; i < 16; ++i) path.Append({i, 15 - i});
  for (bool packed : {true, false}) {
    const std::string bytes = Written([&](fileio::CoreFile& f) { return path.Write(f, packed); });
    // The record is 17 bytes packed and 33 unpacked: the count byte plus one or two bytes per
    // point.
    EXPECT_EQ(bytes.size(), 1u + 16u * (packed ? 1u : 2u));
    fileio::CoreFile file = Open(bytes);
    CStrokePath back;
    EXPECT_TRUE(back.Read(file, packed));
    EXPECT_EQ(back.Points(), path.Points());
  }
  // The first point (0, 15) packs to (0 << 4) | 15 = 0x0F, right after the count byte.
  EXPECT_EQ(Written([&](fileio::CoreFile& f) { return path.Write(f, true); })[1], '\x0F');
}

TEST_F(StrokeRecordTest, StrokePathWriteRefusesWhatItCannotStore) {
  CStrokePath offGrid;
  // x = 16 exceeds the packed limit of 15 but fits an unpacked byte, so only the packed write is
  // refused.
  offGrid.Append({16, 0});
  EXPECT_EQ(Written([&](fileio::CoreFile& f) { return offGrid.Write(f, true); }, false), "");
  EXPECT_NE(Written([&](fileio::CoreFile& f) { return offGrid.Write(f, false); }), "");
  CStrokePath negative;
  negative.Append({-1, 0});
  EXPECT_EQ(Written([&](fileio::CoreFile& f) { return negative.Write(f, false); }, false), "");
  CStrokePath tooLong;
  // 256 points is one more than the count byte can hold.
  for (int i = 0; i < 256; ++i) tooLong.Append({1, 1});
  EXPECT_EQ(Written([&](fileio::CoreFile& f) { return tooLong.Write(f, true); }, false), "");
}

TEST_F(StrokeRecordTest, CharStrokesReadsStrokesInOrderFromTheRecordOffset) {
  // Two strokes of 2 and 1 points, unpacked, after 4 bytes of another record.
  const std::string bytes = std::string("\x01\x02\x03\x04", 4) + std::string("\x02\x02\x00\x00\x17\x17\x01\x05\x06", 9);
  // Skipping 4 bytes lands on the count byte 2. Each stroke follows as a point count, then x/y
  // pairs: 2 points (0, 0) and (23, 23), then 1 point (5, 6).
  fileio::CoreFile file = Open(bytes, 4);
  CCharStrokes strokes;
  ASSERT_TRUE(strokes.Read(file, false));
  ASSERT_EQ(strokes.Count(), 2u);
  EXPECT_EQ(strokes.At(0).Points(), (Points{{0, 0}, {23, 23}}));
  EXPECT_EQ(strokes.At(1).Points(), (Points{{5, 6}}));
  // NextPath walks the strokes in order and gives nullptr past the last; ResetCursor starts again
  // at the first.
  strokes.ResetCursor();
  EXPECT_EQ(strokes.NextPath(), &strokes.At(0));
  EXPECT_EQ(strokes.NextPath(), &strokes.At(1));
  EXPECT_EQ(strokes.NextPath(), nullptr);
  strokes.ResetCursor();
  EXPECT_EQ(strokes.NextPath(), &strokes.At(0));
}

TEST_F(StrokeRecordTest, CharStrokesCutShortKeepsOnlyWhatWasRead) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Points> strokes;
  } cases[] = {
      {"second stroke cut inside its points", std::string("\x03\x01\x04\x04\x05\x01\x01\x02", 8),
       {{{4, 4}}, {{1, 1}}}},
      {"second stroke's count byte missing", std::string("\x02\x01\x04\x04", 4), {{{4, 4}}}},
      {"nothing but the count", std::string("\x09", 1), {}},
      {"empty record", "", {}},
  };
  // In the first case the second stroke declares 5 points but has only 3 bytes left. It keeps one
  // whole point (1, 1), and the third stroke never starts. Every case must return false yet keep
  // what was read whole.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fileio::CoreFile file = Open(c.bytes);
    CCharStrokes strokes;
    EXPECT_FALSE(strokes.Read(file, false));
    ASSERT_EQ(strokes.Count(), c.strokes.size());
    for (size_t i = 0; i < c.strokes.size(); ++i) EXPECT_EQ(strokes.At(i).Points(), c.strokes[i]);
  }
}

TEST_F(StrokeRecordTest, CharStrokesWriteRoundTripsAndRefusesBadCounts) {
  CCharStrokes strokes;
  for (int s = 0; s < 3; ++s) {
    auto path = std::make_unique<CStrokePath>();
    for (int i = 0; i <= s; ++i) path->Append({s, i + 20});
    strokes.Append(std::move(path));
  }
  const std::string bytes = Written([&](fileio::CoreFile& f) { return strokes.Write(f, false); });
  // 16 bytes: the count 3, then strokes of 1, 2 and 3 points, each a count byte and two bytes per
  // point. The y values start at 20 + 0 = 0x14.
  EXPECT_EQ(bytes, std::string("\x03\x01\x00\x14\x02\x01\x14\x01\x15\x03\x02\x14\x02\x15\x02\x16", 16));
  fileio::CoreFile file = Open(bytes);
  CCharStrokes back;
  ASSERT_TRUE(back.Read(file, false));
  ASSERT_EQ(back.Count(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back.At(i).Points(), strokes.At(i).Points());
  // A path that cannot be stored anywhere in the character writes nothing at all.
  auto offGrid = std::make_unique<CStrokePath>();
  offGrid->Append({16, 1});
  strokes.Append(std::move(offGrid));
  EXPECT_EQ(Written([&](fileio::CoreFile& f) { return strokes.Write(f, true); }, false), "");
}

TEST_F(StrokeRecordTest, FeedbackRecordWalksToStrokeK) {
  // The record sits after two filler bytes, and the file is opened past them.
  const std::string record = stroketest::FeedbackBytes({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  CFeedbackRecord feedback;
  ASSERT_TRUE(feedback.Attach(Open("xx" + record, 2)));
  EXPECT_EQ(feedback.StrokeCount(), 3u);
  FeedbackStroke stroke;
  ASSERT_TRUE(feedback.ReadStroke(2, stroke));
  EXPECT_EQ(stroke.firstToMiddle, 7);
  EXPECT_EQ(stroke.middleToLast, 8);
  EXPECT_EQ(stroke.firstToLast, 9);
  ASSERT_TRUE(feedback.ReadStroke(0, stroke));  // any order, each from the record's start
  EXPECT_EQ(stroke.firstToLast, 3);
  // Index 3 is past the three strokes the count byte announces.
  EXPECT_FALSE(feedback.ReadStroke(3, stroke));
}

TEST_F(StrokeRecordTest, FeedbackRecordCutShortGivesOnlyWholeStrokes) {
  const std::string record = stroketest::FeedbackBytes({{1, 2, 3}, {4, 5, 6}});
  CFeedbackRecord feedback;
  // The full record is 1 + 2 * 4 = 9 bytes. Cutting it to 7 keeps the first stroke whole and half
  // of the second, while the count byte still says 2.
  ASSERT_TRUE(feedback.Attach(Open(record.substr(0, 7))));
  EXPECT_EQ(feedback.StrokeCount(), 2u);
  FeedbackStroke stroke;
  EXPECT_TRUE(feedback.ReadStroke(0, stroke));
  EXPECT_FALSE(feedback.ReadStroke(1, stroke));
  // All at once: the whole first stroke, in any order of asking.
  const std::vector<FeedbackStroke> all = feedback.ReadStrokes();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].firstToMiddle, 1);
  EXPECT_EQ(all[0].firstToLast, 3);
  CFeedbackRecord whole;
  ASSERT_TRUE(whole.Attach(Open(record)));
  ASSERT_EQ(whole.ReadStrokes().size(), 2u);
  EXPECT_EQ(whole.ReadStrokes()[1].middleToLast, 5);
  CFeedbackRecord empty;
  // An empty file has no count byte to attach to.
  EXPECT_FALSE(empty.Attach(Open("")));
}

TEST_F(StrokeRecordTest, FeedbackRecordOpensThroughTheIndex) {
  // The index lists both keys with their records' offsets, which come after the filler bytes at
  // the start of the data file.
  const auto pair = stroketest::BuildPair({{0x3021, stroketest::FeedbackBytes({{4, 4, 4}})},
                                           {0x3022, stroketest::FeedbackBytes({{8, 8, 8}, {0, 0, 0}})}});
  dir_.Write("feedback.ind", pair.index);
  dir_.Write("feedback.dat", pair.data);
  // The folder list holds only the temporary directory, where both files were just written.
  const DataFolders folders = {dir_.Root().wstring()};
  CFeedbackRecord feedback;
  ASSERT_TRUE(feedback.Open(0x3022, L"feedback.ind", L"feedback.dat", folders));
  EXPECT_EQ(feedback.StrokeCount(), 2u);
  // An absent key and an absent data file both fail.
  EXPECT_FALSE(feedback.Open(0x3023, L"feedback.ind", L"feedback.dat", folders));
  EXPECT_FALSE(feedback.Open(0x3021, L"feedback.ind", L"missing.dat", folders));
  // An offset past the end of the data file has no count byte.
  dir_.Write("feedback.ind", stroketest::IndexEntryBytes(0x3021, 5000));
  EXPECT_FALSE(feedback.Open(0x3021, L"feedback.ind", L"feedback.dat", folders));
}

}  // namespace
