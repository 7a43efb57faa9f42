#include "tools/strokemake/CnsOrder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strokemake {
namespace {

struct ClassCase {
  const char* name;
  Polyline line;
  int primary;
  std::vector<int> accepted;  // besides the primary
  std::vector<int> refused;
};

void ExpectClasses(const ClassCase& c, const StrokeClasses& got) {
  EXPECT_EQ(got.primary, c.primary) << c.name;
  for (int k : c.accepted) EXPECT_TRUE(got.Accepts(k)) << c.name << " should accept " << k;
  for (int k : c.refused) EXPECT_FALSE(got.Accepts(k)) << c.name << " should refuse " << k;
}

// A quarter turn from heading down to heading right, as points on an arc.
Polyline DownThenRight() {
  Polyline line = {{0.3, 0.1}};
  for (int i = 0; i <= 8; ++i) {
    const double t = 3.14159265358979 / 2 * i / 8;
    line.push_back({0.5 - 0.2 * std::cos(t), 0.6 + 0.2 * std::sin(t)});
  }
  line.push_back({0.9, 0.8});
  return line;
}

const ClassCase kStrokes[] = {
    {"horizontal", {{0.1, 0.5}, {0.9, 0.52}}, 1, {}, {2, 3, 4, 5}},
    {"long vertical", {{0.5, 0.1}, {0.5, 0.9}}, 2, {}, {1, 4}},
    {"left-falling", {{0.6, 0.2}, {0.2, 0.8}}, 3, {}, {1, 2, 4, 5}},
    {"right-falling", {{0.4, 0.3}, {0.9, 0.8}}, 4, {}, {1, 2, 3, 5}},
    {"short dot down-right", {{0.5, 0.5}, {0.55, 0.56}}, 4, {}, {1, 3, 5}},
    {"short dot slanting left, as the left dot of 心", {{0.2, 0.38}, {0.18, 0.5}}, 4, {2}, {1, 5}},
    {"rising stroke: a horizontal in 扌, a dot in 氵", {{0.2, 0.7}, {0.45, 0.55}}, 1, {4}, {2, 3, 5}},
    {"horizontal then down (𠃍)", {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}}, 5, {}, {1, 2, 3, 4}},
    {"left-falling then right (𠃋)", {{0.5, 0.1}, {0.3, 0.4}, {0.7, 0.5}}, 5, {}, {1, 2, 3, 4}},
    {"curve with no corner, down then right (乚 without its hook)", DownThenRight(), 5, {}, {1, 2, 4}},
    {"vertical with a small hook", {{0.5, 0.1}, {0.5, 0.8}, {0.42, 0.74}}, 5, {2}, {1, 3, 4}},
    {"flat right-falling stroke that starts steep (之)", {{0.2, 0.6}, {0.3, 0.75}, {0.9, 0.78}}, 4, {1}, {2, 3, 5}},
    // hanzi-writer's 九: the brush enters heading right and down before the 丿.
    {"left-falling with an entry serif",
     {{0.393, 0.09}, {0.418, 0.105}, {0.44, 0.132}, {0.414, 0.376}, {0.402, 0.426}, {0.365, 0.527}, {0.322, 0.611},
      {0.26, 0.692}, {0.166, 0.778}, {0.076, 0.831}},
     3, {}, {1, 4, 5}},
    {"going up and left fits no class", {{0.8, 0.8}, {0.6, 0.3}}, 0, {}, {1, 2, 3, 4, 5}},
};

TEST(ClassifyStrokeTest, SyntheticStrokes) {
  for (const ClassCase& c : kStrokes) ExpectClasses(c, ClassifyStroke(c.line));
}

// The stored 24 x 24 path of a stroke classes as its source does: the steps
// of a slanting path are no corners, and a real corner survives the grid.
TEST(ClassifyStrokeTest, StrokesStoredOnTheGrid) {
  const struct {
    const char* name;
    Polyline line;
    int primary;
    std::vector<int> refused;
  } cases[] = {
      {"horizontal", {{0.1, 0.5}, {0.9, 0.52}}, 1, {2, 3, 5}},
      {"long vertical", {{0.5, 0.1}, {0.5, 0.9}}, 2, {1, 4}},
      {"left-falling", {{0.6, 0.2}, {0.2, 0.8}}, 3, {1, 5}},
      {"right-falling", {{0.4, 0.3}, {0.9, 0.8}}, 4, {1, 3, 5}},
      {"horizontal then down (𠃍)", {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}}, 5, {1, 2, 3, 4}},
      {"left-falling then right (𠃋)", {{0.5, 0.1}, {0.3, 0.4}, {0.7, 0.5}}, 5, {1, 2, 3, 4}},
      // The straightening takes a one-cell leg for a stair step.
      {"horizontal ending a cell lower (a small 𠃍)",
       {{5.5 / 24, 7.5 / 24}, {12.5 / 24, 7.5 / 24}, {12.5 / 24, 8.5 / 24}},
       5,
       {2, 3}},
  };
  const double grain = 1.0 / 24;
  for (const auto& c : cases) {
    Polyline stored;
    for (const StrokePoint& cell : GridTrail(c.line, 24))
      stored.push_back({(cell.x + 0.5) * grain, (cell.y + 0.5) * grain});
    const StrokeClasses got = ClassifyStroke(stored, grain);
    EXPECT_TRUE(got.Accepts(c.primary)) << c.name;
    for (int k : c.refused) EXPECT_FALSE(got.Accepts(k)) << c.name << " refuses " << k;
  }
}

// Which other classes a drawn stroke may stand for as the same stroke in
// another style, by its class and shape.
TEST(ClassifyStrokeTest, StyleVariantsFollowTheShape) {
  const struct {
    const char* name;
    Polyline line;
    std::vector<int> variants;
    std::vector<int> refused;
  } cases[] = {
      {"dot (令)", {{0.5, 0.5}, {0.55, 0.56}}, {1, 3}, {2, 5}},
      {"short horizontal (the 肉 radical's 一)", {{0.4, 0.5}, {0.6, 0.5}}, {3, 4}, {2, 5}},
      {"medium horizontal", {{0.3, 0.5}, {0.7, 0.5}}, {3}, {2, 4, 5}},
      {"long flat stroke (辶's last)", {{0.1, 0.8}, {0.9, 0.82}}, {3, 4}, {2, 5}},
      {"flat 丿 (the first stroke of 匕)", {{0.6, 0.2}, {0.2, 0.5}}, {1}, {2, 4, 5}},
      {"steep 丿", {{0.7, 0.1}, {0.3, 0.9}}, {}, {1, 2, 4, 5}},
      {"long right-falling stroke", {{0.4, 0.3}, {0.9, 0.8}}, {}, {1, 2, 3, 5}},
      {"long vertical", {{0.5, 0.1}, {0.5, 0.9}}, {5}, {1, 3, 4}},
      {"vertical with a hook (示)", {{0.5, 0.1}, {0.5, 0.8}, {0.42, 0.74}}, {2}, {1, 3, 4}},
  };
  for (const auto& c : cases) {
    const StrokeClasses got = ClassifyStroke(c.line);
    for (int k : c.variants) EXPECT_TRUE(IsStyleVariant(got, k)) << c.name << " may stand for " << k;
    for (int k : c.refused) EXPECT_FALSE(IsStyleVariant(got, k)) << c.name << " may not stand for " << k;
  }
}

TEST(ClassSequenceTest, DigitsOneToFive) {
  std::vector<int> classes;
  ASSERT_TRUE(ParseClassSequence("45443", classes));
  EXPECT_EQ(classes, (std::vector<int>{4, 5, 4, 4, 3}));
  for (const char* bad : {"", "4506", "12a", "6"}) EXPECT_FALSE(ParseClassSequence(bad, classes)) << bad;
}

StrokeClasses Only(int c) { return {c, 1u << c}; }
StrokeClasses Either(int primary, int other) { return {primary, (1u << primary) | (1u << other)}; }
// A stroke of class `primary` that may be `variant`'s stroke in another style.
StrokeClasses Styled(int primary, int variant) { return {primary, 1u << primary, 1u << variant}; }

TEST(MatchClassesTest, MovesAsLittleAsTheClassesAllow) {
  struct Case {
    const char* name;
    std::vector<StrokeClasses> drawn;
    std::vector<int> sequence;
    std::vector<size_t> expected;
  } cases[] = {
      {"忄 drawn 丶丶丨 against 424", {Only(4), Only(4), Only(2)}, {4, 2, 4}, {0, 2, 1}},
      {"two horizontals keep their drawn order", {Only(1), Only(1), Only(2)}, {2, 1, 1}, {2, 0, 1}},
      {"右 drawn 丿 first against Taiwan's 一 first", {Only(3), Only(1), Only(2), Only(5), Only(1)},
       {1, 3, 2, 5, 1}, {1, 0, 2, 3, 4}},
      // Swapping the two costs less than giving both their second class.
      {"primary classes before alternatives", {Either(4, 3), Either(3, 4)}, {3, 4}, {1, 0}},
      {"an alternative class where nothing else fits", {Either(1, 4), Only(4), Only(4)}, {4, 4, 4}, {0, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchClasses(c.drawn, c.sequence), c.expected) << c.name;
}

TEST(MatchClassesTest, StyleVariantsOnlyInPlaceAndAsALastResort) {
  const std::vector<StrokeClasses> six = {Only(2), Styled(1, 4), Styled(1, 4), Only(5), Only(3), Styled(3, 1)};
  const std::vector<StrokeClasses> eighteen(18, Styled(1, 4));
  // A 丿 and a 一 on either side of a 丨, each where the other belongs, and
  // a variant elsewhere: exchanging them moves two strokes.
  std::vector<StrokeClasses> crossed = {Styled(3, 1), Only(2), Styled(1, 3), Styled(1, 4)};
  std::vector<int> crossedSequence = {1, 2, 3, 4};
  crossed.resize(18, Only(2));
  crossedSequence.resize(18, 2);
  struct Case {
    const char* name;
    std::vector<StrokeClasses> drawn;
    std::vector<int> sequence;
    std::vector<size_t> expected;  // empty: refused
  } cases[] = {
      {"化: the first stroke of 匕 drawn 丿 where Taiwan has 1", {Only(3), Only(2), Styled(3, 1), Only(5)},
       {3, 2, 1, 5}, {0, 1, 2, 3}},
      {"a variant would have to move", {Only(5), Styled(3, 1)}, {1, 5}, {}},
      {"strokes would move across a variant", {Only(2), Styled(3, 1), Only(5)}, {5, 1, 2}, {}},
      {"戶: beside the variant one stroke moves", {Styled(4, 3), Only(5), Only(1), Only(3)}, {3, 3, 5, 1},
       {0, 3, 1, 2}},
      {"beside a variant two strokes may not move", {Styled(4, 3), Only(5), Only(1), Only(3), Only(2)},
       {3, 3, 2, 5, 1}, {}},
      {"two variants in six strokes", six, {2, 4, 4, 5, 3, 3}, {0, 1, 2, 3, 4, 5}},
      {"three variants in six strokes", six, {2, 4, 4, 5, 3, 1}, {}},
      {"three variants in eighteen strokes",
       eighteen,
       {4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"four variants in eighteen strokes", eighteen, {4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
      {"an exact match, moves and all, beats two variants", {Styled(3, 1), Styled(1, 3)}, {1, 3}, {1, 0}},
      {"two variants that would match exchanged are an order, not a style", crossed, crossedSequence, {}},
      // 八 drawn where Taiwan has 丷: a 丿 that may also be a 丶, then a 丶.
      {"a 丶 and a short 丿 keep their drawn order beside a variant",
       {{3, (1u << 3) | (1u << 4), 1u << 1 | 1u << 4}, {4, 1u << 4, 1u << 1 | 1u << 3}, Styled(1, 4)}, {4, 3, 4},
       {0, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchClasses(c.drawn, c.sequence), c.expected) << c.name;
}

// A drawing's own order is one a person wrote: read with in-place style
// variants, it beats an exact matching that moves a stroke more than two
// places or more than one stroke; a shorter move is a real difference.
TEST(MatchClassesTest, TheDrawnOrderWithVariantsBeatsStrokesMovedFar) {
  struct Case {
    const char* name;
    std::vector<StrokeClasses> drawn;
    std::vector<int> sequence;
    std::vector<size_t> expected;
  } cases[] = {
      {"one stroke two places on: the exact matching stays", {Styled(1, 4), Only(1), Either(4, 1), Only(2)},
       {4, 1, 1, 2}, {2, 0, 1, 3}},
      {"one stroke three places on: the drawn order with a variant",
       {Styled(1, 4), Only(1), Only(1), Either(4, 1), Only(2)}, {4, 1, 1, 1, 2}, {0, 1, 2, 3, 4}},
      {"two strokes moved: the drawn order with two variants",
       {Styled(1, 4), Styled(2, 5), Either(4, 1), Either(5, 2)}, {4, 5, 1, 2}, {0, 1, 2, 3}},
      {"moved far with no reading in place: the exact matching stays", {Only(4), Only(1), Only(1), Only(1), Only(2)},
       {1, 1, 1, 4, 2}, {1, 2, 3, 0, 4}},
      {"右: 丿 and 一 exchanged stay exchanged", {Styled(3, 1), Styled(1, 3), Only(2), Only(5), Only(1)},
       {1, 3, 2, 5, 1}, {1, 0, 2, 3, 4}},
      {"忄 drawn 丶丶丨 beside a dot that could be a 一", {Styled(4, 1), Styled(4, 1), Only(2)}, {4, 2, 4}, {0, 2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchClasses(c.drawn, c.sequence), c.expected) << c.name;
}

TEST(MatchClassesTest, RefusesClassesOrCountsThatDiffer) {
  EXPECT_TRUE(MatchClasses({Only(1), Only(1)}, {1, 2}).empty());
  EXPECT_TRUE(MatchClasses({Only(1), Only(2)}, {1, 2, 1}).empty());
  EXPECT_TRUE(MatchClasses({{0, 0}}, {1}).empty());
}

const Polyline kLeftDot = {{0.2, 0.38}, {0.18, 0.5}};
const Polyline kRightDot = {{0.4, 0.35}, {0.47, 0.42}};
const Polyline kVertical = {{0.3, 0.1}, {0.3, 0.95}};

TEST(PutInSequenceOrderTest, MainlandHeartRadicalTakesTaiwansOrder) {
  const OrderedShape ordered = PutInSequenceOrder({kLeftDot, kRightDot, kVertical}, {4, 2, 4});
  ASSERT_EQ(ordered.outcome, OrderOutcome::kOrdered);
  ASSERT_EQ(ordered.shape.size(), 3u);
  EXPECT_EQ(ordered.shape[0].front().x, kLeftDot.front().x);
  EXPECT_EQ(ordered.shape[1].front().x, kVertical.front().x);
  EXPECT_EQ(ordered.shape[2].front().x, kRightDot.front().x);
  EXPECT_EQ(ordered.splits, 0);
}

// 令 drawn 丿㇏丶㇇丶 against Taiwan's 34154: its dot stands for the short
// horizontal in the drawing's own order.
TEST(PutInSequenceOrderTest, TakesAStyleVariantInTheDrawingsOrder) {
  const Polyline fall = {{0.5, 0.1}, {0.15, 0.45}}, right = {{0.5, 0.1}, {0.85, 0.45}};
  const Polyline dot = {{0.45, 0.35}, {0.5, 0.42}}, turn = {{0.3, 0.5}, {0.7, 0.5}, {0.6, 0.8}};
  const Polyline foot = {{0.5, 0.75}, {0.5, 0.95}};
  const OrderedShape ordered = PutInSequenceOrder({fall, right, dot, turn, foot}, {3, 4, 1, 5, 4});
  ASSERT_EQ(ordered.outcome, OrderOutcome::kOrdered);
  EXPECT_EQ(ordered.styleVariants, 1);
  ASSERT_EQ(ordered.shape.size(), 5u);
  EXPECT_EQ(ordered.shape[2].front().x, dot.front().x);
  // Where the classes match exactly nothing counts as a variant.
  EXPECT_EQ(PutInSequenceOrder({fall, right, dot, turn, foot}, {3, 4, 4, 5, 4}).styleVariants, 0);
}

TEST(PutInSequenceOrderTest, RefusesWhatCannotBeVerified) {
  const Polyline top = {{0.1, 0.3}, {0.9, 0.3}}, bottom = {{0.1, 0.7}, {0.9, 0.7}};
  EXPECT_EQ(PutInSequenceOrder({top, bottom, kVertical}, {2, 2, 2}).outcome, OrderOutcome::kClassesDiffer);
  // One stroke short, and no stroke is a crossed horizontal or has a corner.
  EXPECT_EQ(PutInSequenceOrder({top, bottom}, {1, 1, 1}).outcome, OrderOutcome::kCountDiffers);
  // A corner to split, but its pieces (一 and 丨) are not what the sequence wants.
  EXPECT_EQ(PutInSequenceOrder({{{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}}}, {3, 4}).outcome,
            OrderOutcome::kCountDiffers);
  // Nor is a piece a style variant: its classes are all that verifies the split.
  EXPECT_EQ(PutInSequenceOrder({{{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}}}, {3, 2}).outcome,
            OrderOutcome::kCountDiffers);
}

// A three-stroke 艹 (一 across two verticals) against Taiwan's 丨一一丨.
TEST(PutInSequenceOrderTest, SplitsTheHorizontalOfAThreeStrokeGrassRadical) {
  const Polyline across = {{0.1, 0.25}, {0.9, 0.25}};
  const Polyline left = {{0.33, 0.1}, {0.33, 0.4}}, right = {{0.67, 0.1}, {0.67, 0.4}};
  Polyline first, second;
  ASSERT_TRUE(SplitCrossedHorizontal({across, left, right}, 0, first, second));
  EXPECT_NEAR(first.back().x, 0.5, 1e-9);
  EXPECT_NEAR(second.front().x, 0.5, 1e-9);
  EXPECT_FALSE(SplitCrossedHorizontal({across, left}, 0, first, second));  // one crossing only
  EXPECT_FALSE(SplitCrossedHorizontal({across, left, right}, 1, first, second));  // not a horizontal

  const OrderedShape ordered = PutInSequenceOrder({across, left, right}, {2, 1, 1, 2});
  ASSERT_EQ(ordered.outcome, OrderOutcome::kOrdered);
  EXPECT_EQ(ordered.splits, 1);
  ASSERT_EQ(ordered.shape.size(), 4u);
  EXPECT_EQ(ordered.shape[0].front().x, left.front().x);
  EXPECT_NEAR(ordered.shape[1].front().x, 0.1, 1e-9);
  EXPECT_NEAR(ordered.shape[1].back().x, 0.5, 1e-9);
  EXPECT_NEAR(ordered.shape[2].front().x, 0.5, 1e-9);
  EXPECT_NEAR(ordered.shape[2].back().x, 0.9, 1e-9);
  EXPECT_EQ(ordered.shape[3].front().x, right.front().x);
}

// 之 drawn 丶㇇㇏ against Taiwan's 丶一丿㇏: the ㇇ splits at its corner.
TEST(PutInSequenceOrderTest, SplitsATurningStrokeAtTheCornerThatMatches) {
  const Polyline dot = {{0.45, 0.1}, {0.52, 0.18}};
  const Polyline turn = {{0.25, 0.3}, {0.75, 0.3}, {0.2, 0.75}};
  const Polyline fall = {{0.2, 0.75}, {0.35, 0.85}, {0.9, 0.88}};
  const OrderedShape ordered = PutInSequenceOrder({dot, turn, fall}, {4, 1, 3, 4});
  ASSERT_EQ(ordered.outcome, OrderOutcome::kOrdered);
  EXPECT_EQ(ordered.splits, 1);
  ASSERT_EQ(ordered.shape.size(), 4u);
  EXPECT_NEAR(ordered.shape[1].back().x, 0.75, 0.01);
  EXPECT_NEAR(ordered.shape[2].front().x, 0.75, 0.01);
  EXPECT_NEAR(ordered.shape[2].back().y, 0.75, 1e-9);
}

TEST(PutInSequenceOrderTest, JoinsStrokesThatMeetIntoTheTurningStrokeTheSequenceHas) {
  const Polyline across = {{0.2, 0.2}, {0.8, 0.2}}, down = {{0.8, 0.2}, {0.8, 0.8}};
  const OrderedShape ordered = PutInSequenceOrder({across, down}, {5});
  ASSERT_EQ(ordered.outcome, OrderOutcome::kOrdered);
  EXPECT_EQ(ordered.joins, 1);
  ASSERT_EQ(ordered.shape.size(), 1u);
  EXPECT_EQ(ordered.shape[0].size(), 4u);
  // Strokes that do not meet are not joined.
  EXPECT_EQ(PutInSequenceOrder({across, {{0.5, 0.5}, {0.5, 0.9}}}, {5}).outcome, OrderOutcome::kCountDiffers);
}

// Strokes as the 24 x 24 stroke file stores them.
CharacterShape OnTheGrid(const CharacterShape& shape) {
  const double grain = 1.0 / 24;
  CharacterShape stored;
  for (const Polyline& line : shape) {
    Polyline& cells = stored.emplace_back();
    for (const StrokePoint& cell : GridTrail(line, 24))
      cells.push_back({(cell.x + 0.5) * grain, (cell.y + 0.5) * grain});
  }
  return stored;
}

TEST(StoredInSequenceTest, ClassesPlaceByPlaceWithStyleVariants) {
  const Polyline across = {{0.1, 0.3}, {0.9, 0.3}}, down = {{0.5, 0.1}, {0.5, 0.9}};
  const Polyline flatFall = {{0.6, 0.2}, {0.2, 0.5}}, level = {{0.3, 0.6}, {0.7, 0.6}};
  const Polyline dot = {{0.7, 0.6}, {0.76, 0.67}};
  // A stroke that starts in the cell where the one before it ends: the
  // second piece of a split whose bend the grid does not show.
  const Polyline piece = {{0.5, 0.9}, {0.56, 0.97}};
  const struct {
    const char* name;
    CharacterShape strokes;
    std::vector<int> sequence;
    bool stored;
  } cases[] = {
      {"classes as the sequence says", {across, down, flatFall, dot}, {1, 2, 3, 4}, true},
      {"a flat 丿 where the sequence has a horizontal", {across, down, flatFall, dot}, {1, 2, 1, 4}, true},
      {"two variants in four strokes", {flatFall, flatFall, across, down}, {1, 1, 1, 2}, true},
      {"three variants in four strokes", {flatFall, flatFall, flatFall, down}, {1, 1, 1, 2}, false},
      {"a horizontal and a flat 丿 exchanged", {across, down, level, flatFall}, {1, 2, 3, 1}, false},
      {"a class no style turns into another", {across, down, flatFall, dot}, {1, 2, 2, 4}, false},
      {"strokes out of order", {down, across, flatFall, dot}, {1, 2, 3, 4}, false},
      {"a stroke short", {across, down, flatFall}, {1, 2, 3, 4}, false},
      {"the second piece of a split stroke may be turning", {across, down, piece}, {1, 2, 5}, true},
      {"a stroke apart from the others may not", {across, down, dot}, {1, 2, 5}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StoredInSequence(OnTheGrid(c.strokes), c.sequence, 1.0 / 24), c.stored) << c.name;
}

}  // namespace
}  // namespace strokemake
