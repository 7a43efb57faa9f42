// The Big5 and KS X 1001 sets as the build wrote them into BM_DATA_DIR: each
// character's stored strokes, read back with the handheld's readers, must
// number as Taiwan's sequence does and class, stroke by stroke, as the
// sequence says or as a style variant of it (StoredInSequence). Skipped where
// the data or the sources are not there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/FeedbackRecord.h"
#include "handheld/ink/StrokeData.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "tools/strokemake/CharsetTable.h"
#include "tools/strokemake/CnsOrder.h"
#include "tools/strokemake/CnsSets.h"

namespace strokemake {
namespace {

// Percentages of the keys that must be stored in Taiwan's order. The build
// stores 95.2% of Big5 level 1 and 92.4% of the KS X 1001 hanja; on the
// 24 x 24 grid 95.1% and 92.2% of the keys check out. The hanja fall short
// of 93%: 278 have no drawing at all, and most of the rest are drawn in
// another form than Taiwan's.
constexpr size_t kBig5LevelOneFloor = 95;
constexpr size_t kKsHanjaFloor = 92;

struct Coverage {
  size_t keys = 0;
  size_t matching = 0;  // records in both files, in the sequence's order
};

class CnsCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* data = std::getenv("BM_DATA_DIR");
    if (!data || !*data) GTEST_SKIP() << "BM_DATA_DIR is not set";
    folder_ = data;
    for (const StrokeSetBases& set : {kBig5StrokeSet, kKsStrokeSet}) {
      for (const wchar_t* base : {set.large, set.feedback}) {
        const std::filesystem::path index = folder_ / (fileio::WideToUtf8(base) + ".ind");
        if (!std::filesystem::is_regular_file(index)) GTEST_SKIP() << index << " is not built";
      }
    }
    const std::filesystem::path hoek = std::filesystem::path(BM_HANJA_DIR) / "lib" / "data" / "hoek.json";
    if (!std::filesystem::is_regular_file(hoek)) GTEST_SKIP() << hoek << " is not installed";
    std::string error;
    ASSERT_TRUE(ReadClassSequences(hoek, sequences_, error)) << error;
    if (!ReadCanonicalSingles(BM_UNICODE_DATA, singles_, error)) GTEST_SKIP() << error;
  }

  // Whether the stored record of `key` holds the sequence's strokes.
  bool Matches(uint32_t key, const std::vector<int>& sequence, const StrokeSetBases& set) {
    const DataFolders folders{fileio::Utf8ToWide(folder_.string())};
    const std::wstring large = set.large, feedbackBase = set.feedback;
    fileio::CoreFile file;
    const StrokeRecordRef strokesRef = FindStrokeRecord(key, large + kIndexSuffix, folders);
    if (!strokesRef.found || !OpenStrokeRecord(strokesRef, large + kDataSuffix, folders, file)) return false;
    CCharStrokes strokes;
    if (!strokes.Read(file, false) || strokes.Count() != sequence.size()) return false;
    file.Close();
    const StrokeRecordRef feedbackRef = FindStrokeRecord(key, feedbackBase + kIndexSuffix, folders);
    if (!feedbackRef.found || !OpenStrokeRecord(feedbackRef, feedbackBase + kDataSuffix, folders, file)) return false;
    CFeedbackRecord feedback;
    if (!feedback.Attach(std::move(file)) || feedback.StrokeCount() != sequence.size()) return false;
    constexpr double kGrain = 1.0 / 24;
    CharacterShape stored;
    for (size_t i = 0; i < sequence.size(); ++i) {
      Polyline& line = stored.emplace_back();
      const CStrokePath& path = strokes.At(i);
      for (size_t k = 0; k < path.Count(); ++k)
        line.push_back({(path.At(k).x + 0.5) * kGrain, (path.At(k).y + 0.5) * kGrain});
    }
    return StoredInSequence(stored, sequence, kGrain);
  }

  Coverage Measure(const CodeTable& table, bool (*in)(uint32_t), const StrokeSetBases& set) {
    Coverage coverage;
    for (const auto& [key, code] : table) {
      if (!in(key)) continue;
      ++coverage.keys;
      const auto sequence = sequences_.find(Canonical(singles_, code));
      if (sequence != sequences_.end() && Matches(key, sequence->second, set)) ++coverage.matching;
    }
    return coverage;
  }

  std::filesystem::path folder_;
  ClassSequences sequences_;
  CanonicalSingles singles_;
};

// Floors under what the drawings allow: most of the rest have no drawing, or
// a mainland or Japanese drawing whose form differs from Taiwan's (see the
// left-out lists the build writes).
TEST_F(CnsCoverageTest, Big5LevelOneIsStoredInTaiwansOrder) {
  CodeTable big5;
  ASSERT_TRUE(BuildBig5Table(big5));
  const Coverage level1 = Measure(big5, IsBig5Level1, kBig5StrokeSet);
  std::printf("Big5 level 1 in Taiwan's order: %zu of %zu\n", level1.matching, level1.keys);
  EXPECT_EQ(level1.keys, 5401u);
  EXPECT_GE(level1.matching, level1.keys * kBig5LevelOneFloor / 100) << level1.matching << " of " << level1.keys;
}

TEST_F(CnsCoverageTest, KsHanjaAreStoredInTaiwansOrder) {
  CodeTable ks;
  ASSERT_TRUE(BuildKsTable(ks));
  const Coverage hanja = Measure(ks, IsKsHanja, kKsStrokeSet);
  std::printf("KS X 1001 hanja in Taiwan's order: %zu of %zu\n", hanja.matching, hanja.keys);
  EXPECT_EQ(hanja.keys, 4888u);
  EXPECT_GE(hanja.matching, hanja.keys * kKsHanjaFloor / 100) << hanja.matching << " of " << hanja.keys;
}

}  // namespace
}  // namespace strokemake
