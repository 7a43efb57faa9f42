#include "handheld/ink/StrictStrokeJudge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "handheld/ink/StrokeTestFiles.h"
#include "platform/testsupport/TempDir.h"

namespace {

using Points = std::vector<StrokePoint>;

// A character of three strokes on the 24 x 24 grid: two horizontals, one
// under the other, then a vertical down through both.
const GridPaths kPaths = {{{6, 5}, {18, 5}}, {{6, 12}, {18, 12}}, {{12, 2}, {12, 22}}};

// A grid line as a stylus draws it on the canvas, a sample every 3 pixels:
// grid x 4 (a 96-pixel box) unless another scale and origin are given.
Points Draw(ShapeLine grid, double scale = 4, double left = 0, double top = 0) {
  ShapeLine canvas;
  for (const ShapePoint& p : grid) canvas.push_back({left + p.x * scale, top + p.y * scale});
  const size_t n = size_t(LineLength(canvas) / 3) + 2;
  Points points;
  for (const ShapePoint& p : ResampleLine(canvas, n)) points.push_back({int32_t(std::lround(p.x)), int32_t(std::lround(p.y))});
  return points;
}

const WritingBox kBox{0, 0, 96};

struct ShapeCase {
  const char* name;
  ShapeLine drawn;  // grid units, drawn as the first stroke
  StrokeVerdict direction;
  StrokeVerdict verdict;
  StrokeFault fault;
  int drawnAs;
};

TEST(JudgeStrokeShapeTest, FirstStrokeAgainstTheWritingBox) {
  const ShapeCase cases[] = {
      {"as stored", {{6, 5}, {18, 5}}, kVerdictCorrect, kVerdictCorrect, StrokeFault::kNone, 0},
      {"direction unsure, place and shape right", {{6, 5}, {18, 5}}, kVerdictUnsure, kVerdictCorrect,
       StrokeFault::kNone, 0},
      {"direction wrong is never softened", {{6, 5}, {18, 5}}, kVerdictIncorrect, kVerdictIncorrect,
       StrokeFault::kWrongDirection, 0},
      {"where stroke 2 goes", {{6, 12}, {18, 12}}, kVerdictCorrect, kVerdictIncorrect, StrokeFault::kOrder, 2},
      {"a quarter of the box to the left", {{0, 5}, {12, 5}}, kVerdictCorrect, kVerdictIncorrect,
       StrokeFault::kTooFarLeft, 0},
      {"an eighth of the box down", {{6, 8}, {18, 8}}, kVerdictCorrect, kVerdictUnsure, StrokeFault::kTooFarDown, 0},
      {"backwards, though the directions passed", {{18, 5}, {6, 5}}, kVerdictCorrect, kVerdictIncorrect,
       StrokeFault::kBackwards, 0},
      {"a third as long", {{6, 5}, {10, 5}}, kVerdictCorrect, kVerdictIncorrect, StrokeFault::kTooShort, 0},
      {"under two thirds as long, centred", {{8.5, 5}, {15.5, 5}}, kVerdictCorrect, kVerdictUnsure,
       StrokeFault::kTooShort, 0},
  };
  for (const ShapeCase& c : cases) {
    const StrictJudgement j = JudgeStrokeShape(Draw(c.drawn), {}, 0, kPaths, kBox, c.direction);
    EXPECT_EQ(j.verdict, c.verdict) << c.name;
    EXPECT_EQ(j.fault, c.fault) << c.name;
    EXPECT_EQ(j.expected, 1) << c.name;
    EXPECT_EQ(j.drawnAs, c.drawnAs) << c.name;
  }
}

TEST(JudgeStrokeShapeTest, LaterStrokesArePlacedByTheLearnersOwnInk) {
  // Written at half size in the lower right of the box.
  const Points first = Draw(kPaths[0], 2, 50, 40), second = Draw(kPaths[1], 2, 50, 40);
  const std::vector<const Points*> earlier = {&first, &second};
  const StrictJudgement inPlace = JudgeStrokeShape(Draw(kPaths[2], 2, 50, 40), earlier, 2, kPaths, kBox, 0);
  EXPECT_EQ(inPlace.verdict, kVerdictCorrect);
  const StrictJudgement boxPlace = JudgeStrokeShape(Draw(kPaths[2]), earlier, 2, kPaths, kBox, 0);
  EXPECT_EQ(boxPlace.verdict, kVerdictIncorrect);
  EXPECT_EQ(boxPlace.fault, StrokeFault::kTooFarLeft);
  // Stroke 2 drawn again where stroke 3 is expected: an order fault, named
  // by both strokes.
  const StrictJudgement again = JudgeStrokeShape(second, earlier, 2, kPaths, kBox, 0);
  EXPECT_EQ(again.fault, StrokeFault::kOrder);
  EXPECT_EQ(again.drawnAs, 2);
  EXPECT_EQ(again.expected, 3);
}

TEST(JudgeStrokeShapeTest, WithoutPathsTheDirectionVerdictStands) {
  for (StrokeVerdict v : {kVerdictCorrect, kVerdictUnsure, kVerdictIncorrect}) {
    const StrictJudgement j = JudgeStrokeShape(Draw({{0, 0}, {5, 20}}), {}, 0, {}, kBox, v);
    EXPECT_EQ(j.verdict, v);
    EXPECT_EQ(j.fault, v == kVerdictCorrect ? StrokeFault::kNone : StrokeFault::kWrongDirection);
  }
}

TEST(CharacterWritingBoxTest, ARowOfSquaresCentredOnTheCanvas) {
  const struct {
    int width, height;
    size_t index, count;
    double left, top, size;
  } cases[] = {
      {240, 96, 0, 1, 72, 0, 96},  {240, 96, 1, 2, 120, 0, 96}, {240, 96, 0, 3, 0, 8, 80},
      {160, 200, 0, 1, 0, 20, 160}, {0, 0, 0, 0, -0.5, -0.5, 1},
  };
  for (const auto& c : cases) {
    const WritingBox box = CharacterWritingBox(c.width, c.height, c.index, c.count);
    EXPECT_DOUBLE_EQ(box.left, c.left) << c.width << "x" << c.height << " #" << c.index;
    EXPECT_DOUBLE_EQ(box.top, c.top) << c.width << "x" << c.height << " #" << c.index;
    EXPECT_DOUBLE_EQ(box.size, c.size) << c.width << "x" << c.height << " #" << c.index;
  }
}

// The judge over real files: a card of the three-stroke character (large
// paths and directions) and a one-stroke character with directions only.
TEST(StrictStrokeJudgeTest, JudgesTheCardsStrokesThroughTheFiles) {
  testsupport::TempDir dir;
  const auto large = stroketest::BuildPair(
      {{0x3B30, stroketest::LargeStrokesBytes({{{6, 5}, {18, 5}}, {{6, 12}, {18, 12}}, {{12, 2}, {12, 22}}})}});
  const auto feedback = stroketest::BuildPair({{0x3021, stroketest::FeedbackBytes({{4, 4, 4}})},
                                               {0x3B30, stroketest::FeedbackBytes({{4, 4, 4}, {4, 4, 4}, {8, 8, 8}})}});
  dir.Write("lgstrokes.ind", large.index);
  dir.Write("lgstrokes.dat", large.data);
  dir.Write("feedback.ind", feedback.index);
  dir.Write("feedback.dat", feedback.data);
  const CStrictStrokeJudge judge({dir.Root().wstring()}, L"feedback.ind", L"feedback.dat", L"lgstrokes.ind",
                                 L"lgstrokes.dat");
  // Two characters side by side on a 192 x 96 canvas: boxes at x 0 and 96.
  // Grid paths are cell centres, so a stored cell c is drawn at c + 0.5.
  const StrokeCard card{{0x3B30, 0x3021}, {3, 3}};
  const Points s1 = Draw({{6.5, 5.5}, {18.5, 5.5}}), s2 = Draw({{6.5, 12.5}, {18.5, 12.5}}),
               s3 = Draw({{12.5, 2.5}, {12.5, 22.5}});
  const Points rightward = Draw({{2, 12}, {20, 12}}, 4, 96), leftward = Draw({{20, 12}, {2, 12}}, 4, 96);
  const struct {
    const char* name;
    std::vector<const Points*> strokes;
    StrokeVerdict verdict;
    StrokeFault fault;
  } cases[] = {
      {"first stroke in place", {&s1}, kVerdictCorrect, StrokeFault::kNone},
      {"second stroke first", {&s2}, kVerdictIncorrect, StrokeFault::kOrder},
      {"third stroke in place", {&s1, &s2, &s3}, kVerdictCorrect, StrokeFault::kNone},
      {"directions alone for a character without a path", {&s1, &s2, &s3, &rightward}, kVerdictCorrect,
       StrokeFault::kNone},
      {"its wrong direction named", {&s1, &s2, &s3, &leftward}, kVerdictIncorrect, StrokeFault::kWrongDirection},
      {"a stroke too many", {&s1, &s2, &s3, &rightward, &rightward}, kVerdictIncorrect,
       StrokeFault::kTooManyStrokes},
  };
  for (const auto& c : cases) {
    const unsigned k = unsigned(c.strokes.size() - 1);
    const StrictJudgement j = judge.JudgeCardStroke(c.strokes, k, card, 192, 96);
    EXPECT_EQ(VerdictColor(j.verdict), VerdictColor(c.verdict)) << c.name;
    EXPECT_EQ(j.fault, c.fault) << c.name;
  }
  // A character flagged without feedback data is not judged at all.
  const StrictJudgement unflagged = judge.JudgeCardStroke({&s2}, 0, StrokeCard{{0x3B30}, {1}}, 192, 96);
  EXPECT_EQ(unflagged.verdict, kVerdictCorrect);
  EXPECT_EQ(unflagged.fault, StrokeFault::kNone);
}

}  // namespace
