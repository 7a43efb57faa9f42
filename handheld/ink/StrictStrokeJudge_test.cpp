#include "handheld/ink/StrictStrokeJudge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/StrokeTestFiles.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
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

ShapeLine Reversed(ShapeLine line) {
  std::reverse(line.begin(), line.end());
  return line;
}

StrictJudgement Wrong() {
  StrictJudgement j;
  j.verdict = kVerdictIncorrect;
  j.fault = StrokeFault::kWrongDirection;
  return j;
}

// Stroke `expected` (from 1) judged as stroke `drawnAs` out of order.
StrictJudgement OrderFault(int expected, int drawnAs) {
  StrictJudgement j;
  j.verdict = kVerdictIncorrect;
  j.fault = StrokeFault::kOrder;
  j.expected = expected;
  j.drawnAs = drawnAs;
  return j;
}

struct ShapeCase {
  const char* name;
  ShapeLine drawn;  // grid units, drawn as the first stroke
  StrokeVerdict direction;
  StrokeVerdict verdict;
  StrokeFault fault;
  int drawnAs;
};

// A first stroke is the learner's own in size and place: only its shape,
// its direction, a place far outside the box and a size too small to judge
// count.
TEST(JudgeStrokeShapeTest, FirstStrokeByItsShapeAndDirection) {
  const ShapeCase cases[] = {
      {"as stored", {{6, 5}, {18, 5}}, kVerdictCorrect, kVerdictCorrect, StrokeFault::kNone, 0},
      {"direction unsure, shape right", {{6, 5}, {18, 5}}, kVerdictUnsure, kVerdictCorrect, StrokeFault::kNone, 0},
      {"direction wrong is never softened", {{6, 5}, {18, 5}}, kVerdictIncorrect, kVerdictIncorrect,
       StrokeFault::kWrongDirection, 0},
      {"where stroke 2 goes, alike in shape", {{6, 12}, {18, 12}}, kVerdictCorrect, kVerdictCorrect,
       StrokeFault::kNone, 0},
      {"two thirds as long, low in a corner", {{1, 20}, {9, 20}}, kVerdictCorrect, kVerdictCorrect,
       StrokeFault::kNone, 0},
      {"the vertical's shape", {{12, 2}, {12, 22}}, kVerdictCorrect, kVerdictIncorrect, StrokeFault::kOrder, 3},
      {"backwards, though the directions passed", {{18, 5}, {6, 5}}, kVerdictCorrect, kVerdictIncorrect,
       StrokeFault::kBackwards, 0},
      {"far to the right of the box", {{40, 5}, {52, 5}}, kVerdictCorrect, kVerdictIncorrect,
       StrokeFault::kTooFarRight, 0},
      {"too small to judge", {{6, 5}, {7.5, 5}}, kVerdictCorrect, kVerdictIncorrect, StrokeFault::kTooShort, 0},
  };
  for (const ShapeCase& c : cases) {
    const StrictJudgement j = JudgeStrokeShape(Draw(c.drawn), {}, {}, 0, kPaths, kBox, c.direction);
    EXPECT_EQ(j.verdict, c.verdict) << c.name;
    EXPECT_EQ(j.fault, c.fault) << c.name;
    EXPECT_EQ(j.expected, 1) << c.name;
    EXPECT_EQ(j.drawnAs, c.drawnAs) << c.name;
  }
}

// Written at half size in the lower right of the box, slanted: each later
// stroke is placed by the strokes before it that were judged right.
TEST(JudgeStrokeShapeTest, LaterStrokesArePlacedByTheLearnersOwnInk) {
  const auto slanted = [](const ShapeLine& grid) {
    ShapeLine line;
    for (const ShapePoint& p : grid) line.push_back({p.x - 0.12 * (p.y - 12), p.y});
    return Draw(line, 2, 50, 40);
  };
  const Points first = slanted(kPaths[0]), second = slanted(kPaths[1]), third = slanted(kPaths[2]);
  const std::vector<const Points*> earlier = {&first, &second};
  const StrictJudgement inPlace = JudgeStrokeShape(third, earlier, {}, 2, kPaths, kBox, 0);
  EXPECT_EQ(inPlace.verdict, kVerdictCorrect);
  EXPECT_EQ(inPlace.fault, StrokeFault::kNone);
  const StrictJudgement boxPlace = JudgeStrokeShape(Draw(kPaths[2]), earlier, {}, 2, kPaths, kBox, 0);
  EXPECT_EQ(boxPlace.verdict, kVerdictIncorrect);
  EXPECT_EQ(boxPlace.fault, StrokeFault::kTooFarLeft);

  const struct {
    const char* name;
    std::vector<const Points*> earlier;
    std::vector<StrictJudgement> judged;
    const Points* drawn;
    StrokeVerdict direction;
    StrokeVerdict verdict;
    StrokeFault fault;
    int drawnAs;
  } cases[] = {
      {"stroke 2 again where 3 goes", {&first, &second}, {}, &second, 0, kVerdictIncorrect, StrokeFault::kRepeated, 2},
      {"stroke 1 again where 2 goes", {&first}, {}, &first, 0, kVerdictIncorrect, StrokeFault::kRepeated, 1},
      {"stroke 3 where 2 goes", {&first}, {}, &third, 0, kVerdictIncorrect, StrokeFault::kOrder, 3},
      // Stroke 2 was written first (its shape is stroke 1's, so it passed as
      // the learner's own first stroke); stroke 1 second shows the swap.
      {"strokes 1 and 2 swapped", {&second}, {}, &first, 0, kVerdictIncorrect, StrokeFault::kSwapped, 1},
      // A first stroke judged wrong does not place the next: stroke 2 is
      // then judged as a first stroke.
      {"after a wrong first stroke", {&third}, {Wrong()}, &second, 0, kVerdictCorrect, StrokeFault::kNone, 0},
      {"the swap named after an order fault", {&second}, {OrderFault(1, 2)}, &first, 0, kVerdictIncorrect,
       StrokeFault::kSwapped, 1},
  };
  for (const auto& c : cases) {
    const unsigned expected = unsigned(c.earlier.size());
    const StrictJudgement j = JudgeStrokeShape(*c.drawn, c.earlier, c.judged, expected, kPaths, kBox, c.direction);
    EXPECT_EQ(j.verdict, c.verdict) << c.name;
    EXPECT_EQ(j.fault, c.fault) << c.name;
    EXPECT_EQ(j.drawnAs, c.drawnAs) << c.name;
    EXPECT_EQ(j.expected, int(expected) + 1) << c.name;
  }
}

// Where the strokes are too short for the strict tests, the direction
// judge's blue stands; a short stroke long enough to test is caught drawn
// backwards though the direction judge was only unsure.
TEST(JudgeStrokeShapeTest, ShortStrokesAreNeverSoftenedWhereTheyCannotBeTold) {
  // A character of a long stroke and a short hook under it.
  const GridPaths paths = {{{4, 6}, {20, 6}}, {{11, 12}, {13, 14}}};
  const Points first = Draw(paths[0], 1);  // a 24-pixel character
  const Points hook = Draw(paths[1], 1), hookBack = Draw(Reversed(paths[1]), 1);
  const Points bigFirst = Draw(paths[0], 8), bigHookBack = Draw(Reversed(paths[1]), 8);
  const WritingBox small{0, 0, 24}, big{0, 0, 192};
  EXPECT_EQ(JudgeStrokeShape(hook, {&first}, {}, 1, paths, small, kVerdictUnsure).verdict, kVerdictUnsure);
  EXPECT_EQ(JudgeStrokeShape(hook, {&first}, {}, 1, paths, small, kVerdictCorrect).verdict, kVerdictCorrect);
  EXPECT_EQ(JudgeStrokeShape(hookBack, {&first}, {}, 1, paths, small, kVerdictUnsure).verdict, kVerdictUnsure);
  const StrictJudgement back = JudgeStrokeShape(bigHookBack, {&bigFirst}, {}, 1, paths, big, kVerdictUnsure);
  EXPECT_EQ(back.verdict, kVerdictIncorrect);
  EXPECT_EQ(back.fault, StrokeFault::kBackwards);
}

TEST(JudgeStrokeShapeTest, WithoutPathsTheDirectionVerdictStands) {
  for (StrokeVerdict v : {kVerdictCorrect, kVerdictUnsure, kVerdictIncorrect}) {
    const StrictJudgement j = JudgeStrokeShape(Draw({{0, 0}, {5, 20}}), {}, {}, 0, {}, kBox, v);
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
      {"second stroke first: the learner's own place", {&s2}, kVerdictCorrect, StrokeFault::kNone},
      {"then the first: a swap", {&s2, &s1}, kVerdictIncorrect, StrokeFault::kSwapped},
      {"the first stroke again", {&s1, &s1}, kVerdictIncorrect, StrokeFault::kRepeated},
      {"third stroke in place", {&s1, &s2, &s3}, kVerdictCorrect, StrokeFault::kNone},
      {"directions alone for a character without a path", {&s1, &s2, &s3, &rightward}, kVerdictCorrect,
       StrokeFault::kNone},
      {"its wrong direction named", {&s1, &s2, &s3, &leftward}, kVerdictIncorrect, StrokeFault::kWrongDirection},
      {"a stroke too many", {&s1, &s2, &s3, &rightward, &rightward}, kVerdictIncorrect,
       StrokeFault::kTooManyStrokes},
  };
  for (const auto& c : cases) {
    // Each stroke judged in turn, as the canvas does, with the judgements before it.
    std::vector<StrictJudgement> judged;
    for (unsigned i = 0; i + 1 < c.strokes.size(); ++i) judged.push_back(judge.JudgeCardStroke(c.strokes, i, card, 192, 96, judged));
    const unsigned k = unsigned(c.strokes.size() - 1);
    const StrictJudgement j = judge.JudgeCardStroke(c.strokes, k, card, 192, 96, judged);
    EXPECT_EQ(VerdictColor(j.verdict), VerdictColor(c.verdict)) << c.name;
    EXPECT_EQ(j.fault, c.fault) << c.name;
  }
  // A character flagged without feedback data is not judged at all.
  const StrictJudgement unflagged = judge.JudgeCardStroke({&s2}, 0, StrokeCard{{0x3B30}, {1}}, 192, 96);
  EXPECT_EQ(unflagged.verdict, kVerdictCorrect);
  EXPECT_EQ(unflagged.fault, StrokeFault::kNone);
}

// Characters of the built data the judge once let through, written as
// stored on an 80-pixel canvas (each stroke judged in turn, with the
// judgements before it): the short hook of 饥 backwards, a stroke written
// again in the next one's place in 竿, 衬, 袄 and 被, and neighbours closer
// than a twelfth of the character swapped in 遁, 氰 and 厦.
TEST(StrictStrokeJudgeTest, ErrorsOnceLetThroughInRealCharacters) {
  const char* env = std::getenv("BM_DATA_DIR");
  if (!env || !*env) GTEST_SKIP() << "BM_DATA_DIR is not set";
  const DataFolders folders = {fileio::Utf8ToWide(env)};
  const CStrictStrokeJudge judge(folders, L"feedback.ind", L"feedback.dat", L"lgstrokes.ind", L"lgstrokes.dat");
  const auto strokesOf = [&](uint32_t key, std::vector<Points>& strokes) {
    fileio::CoreFile file;
    CCharStrokes stored;
    if (!OpenStrokeRecord(FindStrokeRecord(key, L"lgstrokes.ind", folders), L"lgstrokes.dat", folders, file) ||
        !stored.Read(file, false)) {
      return false;
    }
    strokes.clear();
    for (const ShapeLine& path : ToGridPaths(stored)) strokes.push_back(Draw(path, 80.0 / 24));
    return true;
  };
  // The worst verdict of strokes `from` on of `written`, each judged in turn.
  const auto worst = [&](uint32_t key, const std::vector<Points>& written, size_t from) {
    const StrokeCard card{{key}, {3}};
    std::vector<const Points*> canvas;
    for (const Points& p : written) canvas.push_back(&p);
    std::vector<StrictJudgement> judged;
    StrokeVerdict verdict = kVerdictCorrect;
    for (unsigned k = 0; k < canvas.size(); ++k) {
      judged.push_back(judge.JudgeCardStroke(canvas, k, card, 80, 80, judged));
      if (k >= from) verdict = std::max(verdict, judged.back().verdict);
    }
    return verdict;
  };
  std::vector<Points> strokes;
  size_t checked = 0;
  if (strokesOf(0xBCA2, strokes)) {  // 饥: every stroke backwards after the ones before it
    for (size_t k = 0; k < strokes.size(); ++k) {
      std::vector<Points> written(strokes.begin(), strokes.begin() + k + 1);
      std::reverse(written[k].begin(), written[k].end());
      EXPECT_NE(worst(0xBCA2, written, k), kVerdictCorrect) << "饥 stroke " << k + 1 << " backwards";
    }
    ++checked;
  }
  for (uint32_t key : {0xB8CDu, 0xB3C4u, 0xB0C0u, 0xB1BBu}) {  // 竿, 衬, 袄, 被
    if (!strokesOf(key, strokes)) continue;
    for (size_t k = 1; k < strokes.size(); ++k) {
      std::vector<Points> written(strokes.begin(), strokes.begin() + k + 1);
      written[k] = strokes[k - 1];
      EXPECT_NE(worst(key, written, k), kVerdictCorrect) << std::hex << key << " stroke " << std::dec << k << " again";
    }
    ++checked;
  }
  for (const auto& swap : {std::pair<uint32_t, size_t>{0xB6DD, 6}, {0xC7E8, 10}, {0xCFC3, 6}}) {  // 遁, 氰, 厦
    if (!strokesOf(swap.first, strokes)) continue;
    std::swap(strokes[swap.second], strokes[swap.second + 1]);
    EXPECT_NE(worst(swap.first, strokes, swap.second), kVerdictCorrect) << std::hex << swap.first << " swapped";
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no large strokes of these characters in " << env;
}

}  // namespace
