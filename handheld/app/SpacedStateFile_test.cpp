/*
 * Checks the spaced state file against its documented layout byte by byte, and checks that a save
 * and a load keep every field. Hand-damaged copies of one sample file go through both the reader
 * and LoadSpacedStateFile, each expected to give its own error, fresh states and an untouched
 * file. After value damage, FixChecksum restores the CRC so the checks behind it are reached.
 * Other cases cover a missing file, a lesson of another size, the learner's sentences, a save that
 * cannot replace a read-only file, and the two path suffixes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "handheld/app/SpacedStateFile.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"

namespace {

SpacedCard Card(float s, float d, uint32_t due, uint32_t last, SpacedState state) {
  SpacedCard card;
  card.stability = s;
  card.difficulty = d;
  card.due = due;
  card.lastReview = last;
  card.state = state;
  return card;
}

// Every kind of record, with the extremes an answer can leave.
SpacedFileImage Sample() {
  // Fresh(0, 85) brings the default parameters and a retention unlike the 90 passed to the loads
  // below.
  SpacedFileImage image = SpacedFileImage::Fresh(0, 85);
  image.newDay = 19853;
  image.newCount = 7;
  // Cards 2 and 3 sit on the edges DecodeRecord accepts: the minimum stability with difficulty 10,
  // then stability 36500 with difficulty 1, the largest due and the largest 28-bit last answer.
  image.cards = {
      {},
      Card(0.212f, 6.4133f, 29'000'010, 29'000'000, SpacedState::kLearning),
      Card(static_cast<float>(CSpacedScheduler::kMinimumStability), 10.0f, 29'000'015, 29'000'000,
           SpacedState::kRelearning),
      Card(36500.0f, 1.0f, 0xFFFFFFFFu, (1u << 28) - 1, SpacedState::kReview),
      Card(2.3065f, 2.118f, 29'002'880, 29'000'000, SpacedState::kReview),
  };
  return image;
}

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  // Assembles the word from the highest byte down, the reverse of the order Store32 writes.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

float LeFloat(const std::string& bytes, size_t at) {
  const uint32_t bits = Le32(bytes, at);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void Put32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// A file changed by hand gets the checksum it would have been written with.
void FixChecksum(std::string& bytes) {
  // Covers bytes 0..103 and the records, skipping the field at 104, as the encoder does.
  uint32_t crc = Crc32(0, bytes.data(), 104);
  crc = Crc32(crc, bytes.data() + 108, bytes.size() - 108);
  Put32(bytes, 104, crc);
}

TEST(SpacedStateFile, Crc32IsTheStandardOne) {
  // The check value of the standard CRC-32 over "123456789".
  EXPECT_EQ(Crc32(0, "123456789", 9), 0xCBF43926u);
  // Continued over pieces as over the whole.
  EXPECT_EQ(Crc32(Crc32(0, "1234", 4), "56789", 5), 0xCBF43926u);
}

TEST(SpacedStateFile, LayoutIsAHeaderAndSixteenLittleEndianBytesPerEntry) {
  const SpacedFileImage image = Sample();
  const std::string bytes = EncodeSpacedStateFile(image);
  ASSERT_EQ(bytes.size(), 108u + 16u * image.cards.size());
  EXPECT_EQ(bytes.substr(0, 4), "BMSR");
  // Reading two 16-bit fields as one word puts the version in the low half and the record size in
  // the high half.
  EXPECT_EQ(Le32(bytes, 4), 1u | 16u << 16);  // version 1, 16 bytes a record
  EXPECT_EQ(Le32(bytes, 8), 5u);
  EXPECT_EQ(Le32(bytes, 12), 85u | 7u << 16);  // retention, new cards that day
  EXPECT_EQ(Le32(bytes, 16), 19853u);
  for (int i = 0; i < kSpacedParameterCount; ++i)
    EXPECT_EQ(LeFloat(bytes, 20 + 4 * static_cast<size_t>(i)), static_cast<float>(kSpacedDefaultParameters[i]));
  uint32_t crc = Crc32(0, bytes.data(), 104);
  EXPECT_EQ(Le32(bytes, 104), Crc32(crc, bytes.data() + 108, bytes.size() - 108));
  EXPECT_EQ(bytes.substr(108, 16), std::string(16, '\0')) << "a new card is all zeros";
  const size_t review = 108 + 4 * 16;
  EXPECT_EQ(LeFloat(bytes, review), 2.3065f);
  EXPECT_EQ(LeFloat(bytes, review + 4), 2.118f);
  EXPECT_EQ(Le32(bytes, review + 8), 29'002'880u);
  EXPECT_EQ(Le32(bytes, review + 12), 29'000'000u | 2u << 28);
  // Card 3's last answer 0x0FFFFFFF fills all 28 bits, and its state 2 sits above it untouched:
  // 0x2FFFFFFF.
  EXPECT_EQ(Le32(bytes, 108 + 3 * 16 + 12), 0x2FFFFFFFu);

  // Every entry of EDICT fits in 4.3 MB.
  EXPECT_LT(EncodeSpacedStateFile(SpacedFileImage::Fresh(267426, 90)).size(), 4'300'000u);
}

TEST(SpacedStateFile, SavedAndLoadedAgainKeepsEveryField) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Path("a.kf.due");
  const SpacedFileImage image = Sample();
  ASSERT_TRUE(SaveSpacedStateFile(path, image));
  size_t files = 0;
  // One directory entry means the save left nothing of its own beside the file.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Root())) ++files;
  EXPECT_EQ(files, 1u) << "nothing left beside it";
  SpacedFileImage read;
  // Loaded with retention 90; the 85 expected below shows that the file's own value wins.
  const SpacedLoadResult result = LoadSpacedStateFile(path, 5, 90, read);
  EXPECT_EQ(result.outcome, SpacedLoadResult::Outcome::kRead);
  EXPECT_EQ(read.retention, 85);
  EXPECT_EQ(read.newDay, 19853);
  EXPECT_EQ(read.newCount, 7);
  EXPECT_EQ(read.parameters, image.parameters);
  EXPECT_EQ(read.cards, image.cards);
}

TEST(SpacedStateFile, DamageIsFoundAndNamed) {
  const std::string good = EncodeSpacedStateFile(Sample());
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    SpacedFileError error;
  } cases[] = {
      {"short header", [](std::string& b) { b.resize(60); }, SpacedFileError::kShortHeader},
      {"empty", [](std::string& b) { b.clear(); }, SpacedFileError::kShortHeader},
      {"signature", [](std::string& b) { b[0] = 'X'; }, SpacedFileError::kSignature},
      {"version", [](std::string& b) { b[4] = 2; }, SpacedFileError::kVersion},
      {"record size", [](std::string& b) { b[6] = 20; }, SpacedFileError::kVersion},
      {"a record missing", [](std::string& b) { b.resize(b.size() - 16); }, SpacedFileError::kTruncated},
      {"half a record", [](std::string& b) { b.resize(b.size() - 3); }, SpacedFileError::kTruncated},
      {"a huge count", [](std::string& b) { Put32(b, 8, 0xFFFFFFFFu); }, SpacedFileError::kTruncated},
      {"a byte more", [](std::string& b) { b += '\0'; }, SpacedFileError::kTrailing},
      {"one bit flipped", [](std::string& b) { b[108 + 4 * 16 + 1] ^= 4; }, SpacedFileError::kChecksum},
      {"checksum", [](std::string& b) { b[104] ^= 1; }, SpacedFileError::kChecksum},
      {"a parameter NaN",
       [](std::string& b) {
         // 0x7FC00000 is a float NaN, put in w20.
         Put32(b, 20 + 4 * 20, 0x7FC00000u);
         FixChecksum(b);
       },
       SpacedFileError::kParameters},
      {"state 5",
       [](std::string& b) {
         // Record 4's last-answer word with state 5, above kRelearning.
         Put32(b, 108 + 4 * 16 + 12, 29'000'000u | 5u << 28);
         FixChecksum(b);
       },
       SpacedFileError::kRecord},
      {"a new card with a stability",
       [](std::string& b) {
         // Byte 2 of record 0, inside the new card's stability.
         b[108 + 2] = 1;
         FixChecksum(b);
       },
       SpacedFileError::kRecord},
      {"due before the answer",
       [](std::string& b) {
         // 28,000,000 is before the card's last answer at 29,000,000.
         Put32(b, 108 + 4 * 16 + 8, 28'000'000u);
         FixChecksum(b);
       },
       SpacedFileError::kRecord},
      {"difficulty 11",
       [](std::string& b) {
         const float eleven = 11.0f;
         uint32_t bits;
         std::memcpy(&bits, &eleven, 4);
         Put32(b, 108 + 4 * 16 + 4, bits);
         FixChecksum(b);
       },
       SpacedFileError::kRecord},
      {"stability infinite",
       [](std::string& b) {
         // 0x7F800000 is positive infinity as a float.
         Put32(b, 108 + 4 * 16, 0x7F800000u);
         FixChecksum(b);
       },
       SpacedFileError::kRecord},
  };
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    const std::wstring path = dir.Write("x.due", bytes);
    fileio::CoreFile file;
    ASSERT_TRUE(file.OpenRead(path));
    SpacedFileImage image;
    EXPECT_EQ(ReadSpacedStateFile(file, image), c.error) << c.what;
    // Even a refused file yields no more cards than its bytes could hold, whatever its count says.
    EXPECT_LE(image.cards.size(), bytes.size() / 16) << c.what;

    SpacedFileImage loaded;
    const SpacedLoadResult result = LoadSpacedStateFile(path, 5, 90, loaded);
    EXPECT_EQ(result.outcome, SpacedLoadResult::Outcome::kDamaged) << c.what;
    // Five default cards, from the count passed to the load rather than from the file.
    EXPECT_EQ(loaded.cards, std::vector<SpacedCard>(5)) << "fresh states after " << c.what;
    EXPECT_EQ(dir.Read("x.due"), bytes) << "loading changes no file";
  }
}

TEST(SpacedStateFile, MissingAndMismatchedFilesGiveFreshStates) {
  testsupport::TempDir dir;
  SpacedFileImage image;
  // A missing file gives fresh states built from the count and retention passed in.
  SpacedLoadResult result = LoadSpacedStateFile(dir.Path("none.due"), 3, 88, image);
  EXPECT_EQ(result.outcome, SpacedLoadResult::Outcome::kMissing);
  EXPECT_EQ(image.cards, std::vector<SpacedCard>(3));
  EXPECT_EQ(image.retention, 88);
  EXPECT_EQ(image.parameters[20], static_cast<float>(kSpacedDefaultParameters[20]));

  const std::wstring path = dir.Path("five.due");
  ASSERT_TRUE(SaveSpacedStateFile(path, Sample()));
  // A sound five-card file loaded for a four-entry lesson is reported as a mismatch, with its own
  // count.
  result = LoadSpacedStateFile(path, 4, 90, image);
  EXPECT_EQ(result.outcome, SpacedLoadResult::Outcome::kMismatch);
  EXPECT_EQ(result.fileCount, 5);
  EXPECT_EQ(image.cards, std::vector<SpacedCard>(4));
  EXPECT_EQ(fileio::WideToUtf8(DescribeSpacedLoad(result, 4)), "written for 5 entries; the lesson has 4");
  SpacedLoadResult damaged;
  damaged.outcome = SpacedLoadResult::Outcome::kDamaged;
  damaged.error = SpacedFileError::kChecksum;
  EXPECT_EQ(fileio::WideToUtf8(DescribeSpacedLoad(damaged, 4)), "damaged: its checksum does not match");
}

// A file that cannot be replaced (the user made it read-only) stays whole.
TEST(SpacedStateFile, AFailedSaveKeepsTheOldFile) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Path("a.kf.due");
  ASSERT_TRUE(SaveSpacedStateFile(path, Sample()));
  const std::string before = dir.Read("a.kf.due");
  // With write permission removed, the save must fail and leave the old bytes in place.
  std::filesystem::permissions(dir.Root() / "a.kf.due", std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  SpacedFileImage changed = Sample();
  changed.cards[0] = changed.cards[4];
  EXPECT_FALSE(SaveSpacedStateFile(path, changed));
  EXPECT_EQ(dir.Read("a.kf.due"), before);
  std::filesystem::permissions(dir.Root() / "a.kf.due", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  // Both suffixes are appended to the whole path, with nothing removed from it.
  EXPECT_EQ(fileio::WideToUtf8(SpacedStatePathFor(L"/x/a.kf")), "/x/a.kf.due");
  EXPECT_EQ(fileio::WideToUtf8(SpacedAsidePathFor(L"/x/a.kf.due")), "/x/a.kf.due.bad");
}

}  // namespace
