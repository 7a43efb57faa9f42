#include "handheld/ink/StrokeJudge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/StrokeTestFiles.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"

namespace {

using Points = std::vector<StrokePoint>;
using stroketest::FeedbackBytes;

FeedbackStroke Record(int a, int b, int c) {
  return {static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c), 0};
}

const Points kRightward = {{10, 50}, {30, 50}, {50, 50}, {70, 50}};  // codes 4, 4, 4

struct JudgeCase {
  const char* name;
  Points points;
  FeedbackStroke record;
  StrokeVerdict verdict;
};

TEST(JudgeStrokeTest, MeanOfTheThreeScoresRoundedDown) {
  const JudgeCase cases[] = {
      {"no points", {}, Record(5, 5, 5), 2},
      {"a tap is three zero vectors, code 5", {{40, 40}}, Record(5, 5, 5), 0},
      {"two points: middle is last, middle->last is 5", {{0, 0}, {40, 0}}, Record(4, 5, 4), 0},
      {"4-pixel stroke (code 5) against 6-pixel codes (4)", {{0, 0}, {2, 0}, {4, 0}}, Record(4, 4, 4), 0},
      {"scores 0, 0, 0", kRightward, Record(4, 4, 4), 0},
      {"scores 1, 1, 0 -> black", kRightward, Record(2, 2, 4), 0},
      {"scores 1, 1, 1 -> blue", kRightward, Record(2, 2, 2), 1},
      {"scores 2, 2, 1 -> blue", kRightward, Record(7, 7, 2), 1},
      {"scores 2, 2, 2 -> red", kRightward, Record(7, 7, 7), 2},
      {"scores 3, 3, 3", kRightward, Record(12, 12, 12), 3},
      {"drawn backwards", {{70, 50}, {50, 50}, {30, 50}, {10, 50}}, Record(4, 4, 4), 3},
      {"middle point is n / 2", {{0, 0}, {0, 40}, {40, 40}}, Record(8, 4, 6), 0},
  };
  for (const JudgeCase& c : cases) EXPECT_EQ(JudgeStroke(c.points, c.record), c.verdict) << c.name;
}

TEST(JudgeStrokeTest, VerdictColours) {
  EXPECT_EQ(VerdictColor(0), 0x00000000u);
  EXPECT_EQ(VerdictColor(1), 0x00FF0000u);
  EXPECT_EQ(VerdictColor(2), 0x000000FFu);
  EXPECT_EQ(VerdictColor(3), 0x000000FFu);
}

// Two characters with 3 and 5 stored strokes; each stored stroke expects a
// different direction so the test sees which one was used.
class StrokeJudgeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto pair = stroketest::BuildPair({
        {0x3021, FeedbackBytes({{8, 8, 8}, {8, 8, 8}, {8, 8, 8}})},
        {0x3022, FeedbackBytes({{0, 0, 0}, {4, 4, 4}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}})},
        {0x3023, FeedbackBytes({})},
        {0x3024, FeedbackBytes({{4, 4, 4}, {4, 4, 4}}).substr(0, 6)},  // second stroke cut off
    });
    dir_.Write("feedback.ind", pair.index);
    dir_.Write("feedback.dat", pair.data);
  }
  CStrokeJudge Judge(const std::wstring& data = L"feedback.dat") const {
    return CStrokeJudge({dir_.Root().wstring()}, L"feedback.ind", data);
  }
  testsupport::TempDir dir_;
};

TEST_F(StrokeJudgeFilesTest, CanvasStrokesRunAcrossTheCharactersOfTheForm) {
  const CStrokeJudge judge = Judge();
  const std::vector<uint32_t> form = {0x3021, 0x3022};
  EXPECT_EQ(judge.JudgeStrokeAt(kRightward, 4, form), kVerdictCorrect);  // second character's stroke 1
  EXPECT_EQ(judge.JudgeStrokeAt(kRightward, 3, form), 2);                // its stroke 0 expects up
  EXPECT_EQ(judge.JudgeStrokeAt(kRightward, 0, form), 2);                // first character expects down
  EXPECT_EQ(judge.JudgeStrokeAt(kRightward, 7, form), 2);
  EXPECT_EQ(judge.JudgeStrokeAt(kRightward, 8, form), kVerdictIncorrect);  // beyond all 8 strokes
  EXPECT_EQ(judge.JudgeStrokeAt(kRightward, 0, {}), kVerdictIncorrect);
  // A character with no strokes is passed over.
  EXPECT_EQ(judge.JudgeStrokeAt(kRightward, 1, {0x3023, 0x3022}), kVerdictCorrect);
}

TEST_F(StrokeJudgeFilesTest, MissingDataCountsAsCorrect) {
  const Points backwards = {{70, 50}, {10, 50}};
  EXPECT_EQ(Judge().JudgeStrokeAt(backwards, 0, {0x7E7E, 0x3021}), kVerdictCorrect);  // not in the index
  EXPECT_EQ(Judge(L"missing.dat").JudgeStrokeAt(backwards, 0, {0x3021}), kVerdictCorrect);
  EXPECT_EQ(CStrokeJudge({}, L"feedback.ind", L"feedback.dat").JudgeStrokeAt(backwards, 0, {0x3021}), 0);
  // A record cut short has no directions for the strokes it lost.
  EXPECT_EQ(Judge().JudgeStrokeAt(backwards, 0, {0x3024}), 2);
  EXPECT_EQ(Judge().JudgeStrokeAt(backwards, 1, {0x3024}), kVerdictCorrect);
  // ... yet the judge reaches a later character only through it.
  EXPECT_EQ(Judge().JudgeStrokeAt(backwards, 2, {0x3024, 0x3021}), 2);
}

TEST_F(StrokeJudgeFilesTest, CardFlagsWithoutFeedbackMeanNoJudging) {
  const Points backwards = {{70, 50}, {10, 50}};
  const CStrokeJudge judge = Judge();
  // Flagged as having feedback: judged as the files say.
  EXPECT_EQ(judge.JudgeCardStroke(backwards, 3, StrokeCard{{0x3021, 0x3022}, {3, 3}}), 2);
  // A character flagged without feedback data (a lesson whose character set
  // the files do not cover) stops the search as a missing key does.
  EXPECT_EQ(judge.JudgeCardStroke(backwards, 0, StrokeCard{{0x3021}, {0}}), kVerdictCorrect);
  EXPECT_EQ(judge.JudgeCardStroke(backwards, 3, StrokeCard{{0x3021, 0x3022}, {3, 1}}), kVerdictCorrect);
  EXPECT_EQ(judge.JudgeCardStroke(backwards, 3, StrokeCard{{0x3021, 0x3022}, {3}}), kVerdictCorrect);
}

struct InkCase {
  const char* name;
  size_t strokeCount;
  std::vector<uint32_t> keys;
  std::vector<StrokeDataFlags> flags;
  bool judged;
};

TEST_F(StrokeJudgeFilesTest, LiveInkIsForStrokesThatWillBeJudged) {
  const InkCase cases[] = {
      {"within the first character", 3, {0x3021, 0x3022}, {3, 3}, true},
      {"within the second character", 8, {0x3021, 0x3022}, {3, 3}, true},
      {"a surplus stroke will be judged red", 9, {0x3021, 0x3022}, {3, 3}, true},
      {"first character without feedback flag", 1, {0x3021, 0x3022}, {1, 3}, false},
      {"second character without feedback flag", 4, {0x3021, 0x3022}, {3, 1}, false},
      {"flag set but key missing: skipped, count kept", 2, {0x7E7E, 0x3021}, {3, 3}, true},
      {"missing flags count as clear", 1, {0x3021}, {}, false},
      {"empty written form", 1, {}, {}, true},
  };
  const CStrokeJudge judge = Judge();
  for (const InkCase& c : cases) {
    EXPECT_EQ(judge.IsJudgedStroke(c.strokeCount, {c.keys, c.flags}), c.judged) << c.name;
  }
}

// The real stroke files of the data folder: each stored stroke of a
// character, drawn on the canvas along its stored path (the 24 x 24 cells
// scaled to a character 80 pixels high, one point per cell as a steady pen
// gives them), is judged correct; drawn backwards, incorrect.
struct RealCharacter {
  uint32_t key;
  // The 24 x 24 cells are coarse for a stroke of three cells: such a stroke
  // redrawn from them may come out unsure (blue) rather than correct.
  StrokeVerdict worstForward;
};

class RealStrokeDataTest : public ::testing::TestWithParam<RealCharacter> {};

TEST_P(RealStrokeDataTest, StrokeAlongItsStoredPathIsCorrectAndBackwardsIncorrect) {
  const char* env = std::getenv("BM_DATA_DIR");
  if (!env || !*env) GTEST_SKIP() << "BM_DATA_DIR is not set";
  const DataFolders folders = {fileio::Utf8ToWide(env)};
  const uint32_t key = GetParam().key;
  fileio::CoreFile file;
  if (!OpenStrokeRecord(FindStrokeRecord(key, L"lgstrokes.ind", folders), L"lgstrokes.dat", folders, file))
    GTEST_SKIP() << "no lgstrokes files with this character in " << env;
  CCharStrokes strokes;
  ASSERT_TRUE(strokes.Read(file, false));
  ASSERT_GT(strokes.Count(), 0u);
  const CStrokeJudge judge(folders, L"feedback.ind", L"feedback.dat");
  for (unsigned k = 0; k < strokes.Count(); ++k) {
    Points drawn;
    for (const StrokePoint& cell : strokes.At(k).Points()) {
      drawn.push_back({20 + (cell.x * 80 + 40) / 24, 8 + (cell.y * 80 + 40) / 24});
    }
    EXPECT_LE(judge.JudgeStrokeAt(drawn, k, {key}), GetParam().worstForward) << "stroke " << k;
    std::reverse(drawn.begin(), drawn.end());
    EXPECT_GE(judge.JudgeStrokeAt(drawn, k, {key}), kVerdictIncorrect) << "stroke " << k << " backwards";
  }
  // One stroke more than the character has is incorrect whatever its shape.
  EXPECT_EQ(judge.JudgeStrokeAt(kRightward, static_cast<unsigned>(strokes.Count()), {key}), kVerdictIncorrect);
}

// 0x3021 is the first kanji of JIS X 0208 (KanjiVG); 0xB0A1 the first hanzi of
// GB 2312 (hanzi-writer-data), whose ninth stroke is three cells long.
INSTANTIATE_TEST_SUITE_P(JisAndGb, RealStrokeDataTest,
                         ::testing::Values(RealCharacter{0x3021, kVerdictCorrect},
                                           RealCharacter{0xB0A1, kVerdictUnsure}));

}  // namespace
