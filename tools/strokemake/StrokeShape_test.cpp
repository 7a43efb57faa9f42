/*
 * Tests the stroke geometry helpers with hand-traced inputs: resampling, grid cells, the joined
 * and thinned 16-cell trail, and the feedback codes. The last test closes the loop with the
 * handheld's JudgeStroke. It draws the shape at another step and offset and expects it judged
 * correct forwards and not correct backwards.
 */
#include "tools/strokemake/StrokeShape.h"

#include <gtest/gtest.h>

#include <cmath>

#include "handheld/ink/StrokeJudge.h"

namespace strokemake {
namespace {

using Cells = std::vector<StrokePoint>;

TEST(ResampleTest, EqualStepsAlongTheWholeLength) {
  // Round a corner: the steps follow the length, not the source points.
  const Polyline corner = Resample({{0, 0}, {3, 0}, {3, 3}}, 1.0);
  // A total length of 6 at step 1 gives seven samples, and the corner point lands exactly on one
  // of them.
  const Polyline expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
  ASSERT_EQ(corner.size(), expected.size());
  for (size_t i = 0; i < corner.size(); ++i) {
    EXPECT_NEAR(corner[i].x, expected[i].x, 1e-9);
    EXPECT_NEAR(corner[i].y, expected[i].y, 1e-9);
  }
  // Unevenly spaced source points give evenly spaced samples; the end is kept.
  const Polyline uneven = Resample({{0, 0}, {0.1, 0}, {2.5, 0}}, 1.0);
  // The first segment, 0.1 long, carries into the second, which samples at 1 and 2; the end at 2.5
  // is then added.
  ASSERT_EQ(uneven.size(), 4u);
  EXPECT_NEAR(uneven[1].x, 1.0, 1e-9);
  EXPECT_NEAR(uneven[3].x, 2.5, 1e-9);
  // A polyline of zero length collapses to one point.
  EXPECT_EQ(Resample({{4, 4}, {4, 4}}, 1.0).size(), 1u);
  EXPECT_TRUE(Resample({}, 1.0).empty());
}

TEST(GridTrailTest, CellsInOrderWithoutRepeatsAndClamped) {
  Cells across;
  for (int x = 0; x < 16; ++x) across.push_back({x, 8});
  // y = 0.5 on a 16 grid is cell 8; x = 1.0 maps to 16 and clamps to 15.
  EXPECT_EQ(GridTrail({{0, 0.5}, {1.0, 0.5}}, 16), across);
  // Both points lie outside the box. x clamps to 0, and y of 1.3 * 24 = 31 clamps to 23, so one
  // cell remains.
  EXPECT_EQ(GridTrail({{-0.2, 1.3}, {-0.1, 1.2}}, 24), (Cells{{0, 23}}));
  const Cells diagonal = GridTrail({{0, 0}, {1, 1}}, 24);
  EXPECT_EQ(diagonal.front(), (StrokePoint{0, 0}));
  EXPECT_EQ(diagonal.back(), (StrokePoint{23, 23}));
  for (size_t i = 1; i < diagonal.size(); ++i) {
    EXPECT_LE(std::abs(diagonal[i].x - diagonal[i - 1].x), 1);
    EXPECT_LE(std::abs(diagonal[i].y - diagonal[i - 1].y), 1);
  }
}

TEST(SmallTrailTest, JoinsStrokesAndThinsToWhatARecordHolds) {
  CharacterShape two = {{{0, 0.1}, {1, 0.1}}, {{0.5, 0}, {0.5, 1}}};
  const Cells joined = SmallTrail(two);
  // Stroke one, at y 0.1, runs through cells 0 to 15 of row 1; stroke two, at x 0.5, runs down
  // column 8. The 32 cells fit the limit and are kept whole.
  ASSERT_EQ(joined.size(), 32u);
  EXPECT_EQ(joined[15], (StrokePoint{15, 1}));
  EXPECT_EQ(joined[16], (StrokePoint{8, 0}));
  CharacterShape many;
  // Thirty strokes, each running across, down the right side and back along the bottom, total far
  // more than a record holds, so every stroke is thinned.
  for (int i = 0; i < 30; ++i) many.push_back({{0, i / 30.0}, {1, i / 30.0}, {1, 1}, {0, 1}});
  const Cells thinned = SmallTrail(many);
  EXPECT_LE(thinned.size(), 255u);
  EXPECT_GT(thinned.size(), 200u);
  EXPECT_EQ(thinned.front(), (StrokePoint{0, 0}));
  EXPECT_EQ(thinned.back(), (StrokePoint{0, 15}));
}

struct CodesCase {
  const char* name;
  Polyline line;
  int a, b, c;
};

TEST(FeedbackCodesTest, CodesOfTheResampledStrokeAtCanvasScale) {
  const CodesCase cases[] = {
      {"left to right", {{0.1, 0.5}, {0.9, 0.5}}, 4, 4, 4},
      {"down, then right: the middle is the corner by length", {{0.2, 0.2}, {0.2, 0.8}, {0.8, 0.8}}, 8, 4, 6},
      {"the middle follows the length, not the source points",
       {{0.2, 0.2}, {0.21, 0.2}, {0.22, 0.2}, {0.23, 0.2}, {0.24, 0.2}, {0.2, 0.8}}, 8, 8, 8},
      {"a dot under 5 canvas pixels", {{0.5, 0.5}, {0.52, 0.5}}, 5, 5, 5},
      {"up-left", {{0.8, 0.8}, {0.2, 0.2}}, 14, 14, 14},
  };
  for (const CodesCase& c : cases) {
    const FeedbackCodes codes = StrokeFeedbackCodes(c.line);
    EXPECT_EQ(codes.firstToMiddle, c.a) << c.name;
    EXPECT_EQ(codes.middleToLast, c.b) << c.name;
    EXPECT_EQ(codes.firstToLast, c.c) << c.name;
  }
}

TEST(FeedbackCodesTest, AStrokeDrawnSteadilyAlongItsShapeIsJudgedCorrect) {
  const Polyline hook = {{0.3, 0.1}, {0.3, 0.7}, {0.25, 0.8}, {0.15, 0.75}};
  const FeedbackCodes codes = StrokeFeedbackCodes(hook);
  // The last field is given 0.
  const FeedbackStroke record{codes.firstToMiddle, codes.middleToLast, codes.firstToLast, 0};
  // The learner's pen at a steady 3 pixels per sample, character 80 pixels high.
  std::vector<StrokePoint> drawn;
  for (const Point& p : Resample(Scaled(hook, kCanvasCharacterPixels), 3.0))
    drawn.push_back({static_cast<int>(std::lround(p.x)) + 17, static_cast<int>(std::lround(p.y)) + 5});
  EXPECT_EQ(JudgeStroke(drawn, record), kVerdictCorrect);
  std::reverse(drawn.begin(), drawn.end());
  // Drawn backwards, the same points must not be judged correct.
  EXPECT_GE(JudgeStroke(drawn, record), kVerdictIncorrect);
}

}  // namespace
}  // namespace strokemake
