/*
 * Tests pin the state file's byte layout and both of its readers. CWeightTable::Write must produce
 * exact bytes, and CWeightTable::Read uses finite header values, raises weights to the minimum and
 * recomputes the sum. ReadStateFile must stop at the end of a malformed file with bounded
 * allocation. Further tests check that SaveStateFile replaces a file only with a complete one,
 * that ReadLessonWeights falls back to fresh weights with the right reason, and the path suffix.
 * Files are built byte by byte with Le32 and F32 in temporary directories.
 */
#include "handheld/app/StateFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "handheld/app/WeightTable.h"
#include "platform/testsupport/TempDir.h"

namespace {

// Written apart from StateFile.cpp's own helpers, so the expected bytes do not come from the code
// under test.
std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// The float's bit pattern as four little-endian bytes.
std::string F32(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return Le32(bits);
}

// initial 6.0, sum 13.0, minimum 1.0, two weights 6.0 and 7.0.
const std::string kTwoWeights = std::string("\x00\x00\xC0\x40\x00\x00\x50\x41\x00\x00\x80\x3F\x02\x00\x00\x00", 16) +
                                std::string("\x00\x00\xC0\x40\x00\x00\xE0\x40", 8);

// One default weight plus 7.0: Write must return 24 bytes (the 16-byte header plus two 4-byte
// weights), and the file must equal kTwoWeights byte for byte.
TEST(StateFile, WriteGivesTheExactBytes) {
  CWeightTable table(1.0f, 6.0f);
  table.Add();
  table.Add(7.0f);
  testsupport::TempDir dir;
  fileio::CoreFile file;
  ASSERT_TRUE(file.CreateNew(dir.Path("a.kf.st"), true));
  EXPECT_EQ(table.Write(file), 24u);
  file.Close();
  EXPECT_EQ(dir.Read("a.kf.st"), kTwoWeights);
}

TEST(StateFile, ReadTakesTheHeaderAndRecomputesTheSum) {
  testsupport::TempDir dir;
  // Header: initial 5, stored sum 999, minimum 0.5, count 3; weights 2, 0.25, 8. The 0.25 is
  // raised to 0.5, so the sum becomes 2 + 0.5 + 8 = 10.5 in place of 999, and Read reports all 28
  // bytes.
  std::string bytes = F32(5.0f) + F32(999.0f) + F32(0.5f) + Le32(3) + F32(2.0f) + F32(0.25f) + F32(8.0f);
  fileio::CoreFile file;
  ASSERT_TRUE(file.OpenRead(dir.Write("s.st", bytes)));
  CWeightTable table(1.0f, 6.0f);
  EXPECT_EQ(table.Read(file), bytes.size());
  EXPECT_FLOAT_EQ(table.GetInitial(), 5.0f);
  EXPECT_FLOAT_EQ(table.GetMinimum(), 0.5f);
  ASSERT_EQ(table.GetCount(), 3);
  EXPECT_FLOAT_EQ(table.Get(1), 0.5f) << "raised to the file's minimum";
  EXPECT_FLOAT_EQ(table.GetSum(), 10.5f) << "the stored sum is replaced";
}

// Only the weights are the learner's: a header value that is not a finite
// number keeps them, and the table's own default stands in for it.
TEST(StateFile, DamagedHeaderKeepsTheWeights) {
  const uint32_t kNaN = 0x7FC00000, kInfinity = 0x7F800000;
  // Each case spoils one header field. The expected initial and minimum fall back to the
  // constructor's 6.0 and 1.0 only where that field is spoiled. A spoiled sum changes nothing,
  // since the sum is recomputed as 4 + 7.5 = 11.5.
  const struct {
    const char* what;
    std::string header;
    float initial, minimum;
  } cases[] = {
      {"sum", F32(5.0f) + Le32(kNaN) + F32(0.5f), 5.0f, 0.5f},
      {"initial weight", Le32(kInfinity) + F32(9.0f) + F32(0.5f), 6.0f, 0.5f},
      {"minimum", F32(5.0f) + F32(9.0f) + Le32(kNaN), 5.0f, 1.0f},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    fileio::CoreFile file;
    ASSERT_TRUE(file.OpenRead(dir.Write("h.st", c.header + Le32(2) + F32(4.0f) + F32(7.5f))));
    CWeightTable table(1.0f, 6.0f);
    table.Read(file);
    ASSERT_EQ(table.GetCount(), 2) << c.what;
    EXPECT_FLOAT_EQ(table.Get(0), 4.0f) << c.what;
    EXPECT_FLOAT_EQ(table.Get(1), 7.5f) << c.what;
    EXPECT_FLOAT_EQ(table.GetSum(), 11.5f) << c.what;
    EXPECT_FLOAT_EQ(table.GetInitial(), c.initial) << c.what;
    EXPECT_FLOAT_EQ(table.GetMinimum(), c.minimum) << c.what;
  }
}

// Every case must read exactly the file's bytes and keep the weight vector's capacity within the
// file size, and CWeightTable::Read must end with an empty table. The last case shows that a zero
// count is valid yet still yields no weights.
TEST(StateFile, MalformedFilesAreUnreadableAndBounded) {
  // In "huge count" the count claims over two billion weights for a 20-byte file; in "one weight
  // short" the second weight has two of its four bytes, so 22 bytes are read.
  const struct {
    const char* what;
    std::string bytes;
    StateFileError error;
  } cases[] = {
      {"empty", "", StateFileError::kShortHeader},
      {"short header", F32(6.0f) + F32(6.0f), StateFileError::kShortHeader},
      {"negative count", F32(6.0f) + F32(6.0f) + F32(1.0f) + Le32(0xFFFFFFFF), StateFileError::kNegativeCount},
      {"huge count", F32(6.0f) + F32(6.0f) + F32(1.0f) + Le32(0x7FFFFFFF) + F32(6.0f),
       StateFileError::kTruncated},
      {"one weight short", F32(6.0f) + F32(12.0f) + F32(1.0f) + Le32(2) + F32(6.0f) + "\x00\x00",
       StateFileError::kTruncated},
      {"not a number", F32(6.0f) + F32(6.0f) + F32(1.0f) + Le32(1) + Le32(0x7FC00000),
       StateFileError::kNotANumber},
      {"no weights", F32(6.0f) + F32(0.0f) + F32(1.0f) + Le32(0), StateFileError::kNone},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    fileio::CoreFile file;
    ASSERT_TRUE(file.OpenRead(dir.Write("m.st", c.bytes)));
    StateFileImage image;
    size_t read = 0;
    EXPECT_EQ(ReadStateFile(file, image, &read), c.error) << c.what;
    EXPECT_EQ(read, c.bytes.size()) << c.what << ": reads up to the end and no further";
    EXPECT_LE(image.weights.capacity(), c.bytes.size()) << c.what;
    // Rewinds so the same bytes also go through CWeightTable::Read, which must agree that nothing
    // usable is there.
    ASSERT_TRUE(file.Seek(0));
    CWeightTable table(1.0f, 6.0f);
    table.Read(file);
    EXPECT_EQ(table.GetCount(), 0) << c.what;
    EXPECT_FLOAT_EQ(table.GetSum(), 0.0f) << c.what;
  }
}

TEST(StateFile, SaveReplacesTheOldFileOnlyWhenTheNewOneIsComplete) {
  testsupport::TempDir dir;
  // The file starts with other content, so the test can see that it was replaced.
  std::wstring path = dir.Write("a.kf.st", "previous");
  CWeightTable table(1.0f, 6.0f);
  table.Add();
  table.Add(7.0f);
  ASSERT_TRUE(SaveStateFile(path, table));
  EXPECT_EQ(dir.Read("a.kf.st"), kTwoWeights);
  size_t files = 0;
  // Counting the directory's entries catches a temporary file left beside the saved one.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Root())) ++files;
  EXPECT_EQ(files, 1u) << "nothing left beside it";
#ifdef _WIN32
  EXPECT_TRUE(fileio::IsFileHidden(path));
#endif
  // The file cannot be replaced (the user made it read-only): it stays as it was.
  std::filesystem::permissions(dir.Root() / "a.kf.st", std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  CWeightTable other(1.0f, 6.0f);
  other.Add(2.0f);
  // With write permission removed, the save must fail and leave the earlier bytes untouched.
  EXPECT_FALSE(SaveStateFile(path, other));
  EXPECT_EQ(dir.Read("a.kf.st"), kTwoWeights);
  // Gives the owner write permission back before the test ends.
  std::filesystem::permissions(dir.Root() / "a.kf.st", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// The one reader of a lesson's weights, for the study program and the
// export alike: the file's weights when it holds one readable weight per
// entry, else fresh ones, and why a file that is there was passed over.
TEST(StateFile, LessonWeightsAreTheFilesOrFreshOnesWithTheReason) {
  // Each case reads a two-entry lesson. "below the minimum" keeps the file but raises 0.5 to 1.0,
  // so the sum is 8. "sum beyond a float" holds two finite weights of 3.0e38 whose sum exceeds the
  // largest float and so is infinite.
  const struct {
    const char* what;
    bool file;
    std::string bytes;
    float first, second;
    std::string why;
  } cases[] = {
      {"no file", false, "", kInitialWeight, kInitialWeight, ""},
      {"sound", true, EncodeStateFile(6.0f, 13.0f, 1.0f, {12.0f, 1.0f}), 12.0f, 1.0f, ""},
      {"below the minimum", true, EncodeStateFile(6.0f, 7.5f, 1.0f, {0.5f, 7.0f}), 1.0f, 7.0f, ""},
      {"other count", true, EncodeStateFile(6.0f, 12.0f, 1.0f, {12.0f}), kInitialWeight, kInitialWeight,
       "holds 1 weights for 2 entries"},
      {"short header", true, F32(6.0f) + F32(6.0f), kInitialWeight, kInitialWeight,
       "is damaged: shorter than its 16-byte header"},
      {"sum beyond a float", true, EncodeStateFile(6.0f, 0.0f, 1.0f, {3.0e38f, 3.0e38f}), kInitialWeight,
       kInitialWeight, "is damaged: its weights add up to no finite number"},
  };
  for (const auto& c : cases) {
    // A new directory for each case keeps one case's file from being seen by the next.
    testsupport::TempDir dir;
    if (c.file) dir.Write("a.kf.st", c.bytes);
    // The preset text proves that ReadLessonWeights clears why even when the file is used or
    // absent.
    std::string why = "left over";
    const std::unique_ptr<CWeightTable> table = ReadLessonWeights(dir.Path("a.kf.st"), 2, &why);
    ASSERT_EQ(table->GetCount(), 2) << c.what;
    EXPECT_FLOAT_EQ(table->Get(0), c.first) << c.what;
    EXPECT_FLOAT_EQ(table->Get(1), c.second) << c.what;
    EXPECT_FLOAT_EQ(table->GetSum(), c.first + c.second) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
  // Three fresh entries sum to 3 × 6 = 18, a small whole number that a float holds exactly.
  EXPECT_EQ(FreshWeights(3)->GetSum(), 3 * kInitialWeight);
  // Even an empty fresh table carries kMinimumWeight.
  EXPECT_FLOAT_EQ(FreshWeights(0)->GetMinimum(), kMinimumWeight);
}

TEST(StateFile, PathIsTheLessonPathWithSt) {
  EXPECT_EQ(StatePathFor(L"\\My Documents\\verbs.kf"), L"\\My Documents\\verbs.kf.st");
}

}  // namespace
