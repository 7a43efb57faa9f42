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

TEST(ClassSequenceTest, DigitsOneToFive) {
  std::vector<int> classes;
  ASSERT_TRUE(ParseClassSequence("45443", classes));
  EXPECT_EQ(classes, (std::vector<int>{4, 5, 4, 4, 3}));
  for (const char* bad : {"", "4506", "12a", "6"}) EXPECT_FALSE(ParseClassSequence(bad, classes)) << bad;
}

StrokeClasses Only(int c) { return {c, 1u << c}; }
StrokeClasses Either(int primary, int other) { return {primary, (1u << primary) | (1u << other)}; }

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

TEST(PutInSequenceOrderTest, RefusesWhatCannotBeVerified) {
  const Polyline top = {{0.1, 0.3}, {0.9, 0.3}}, bottom = {{0.1, 0.7}, {0.9, 0.7}};
  EXPECT_EQ(PutInSequenceOrder({top, bottom, kVertical}, {2, 2, 2}).outcome, OrderOutcome::kClassesDiffer);
  // One stroke short, and no stroke is a crossed horizontal or has a corner.
  EXPECT_EQ(PutInSequenceOrder({top, bottom}, {1, 1, 1}).outcome, OrderOutcome::kCountDiffers);
  // A corner to split, but its pieces (一 and 丨) are not what the sequence wants.
  EXPECT_EQ(PutInSequenceOrder({{{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}}}, {3, 4}).outcome,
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

}  // namespace
}  // namespace strokemake
