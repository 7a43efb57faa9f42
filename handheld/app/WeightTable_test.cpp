/*
 * Checks the random generator against the C run-time sequence and its range, and checks that
 * TruncToInt saturates and maps NaN to 0. It then covers CWeightTable's minimum rule, sum
 * bookkeeping, proportional drawing and AppendAll.
 */
#include "handheld/app/WeightTable.h"

#include <gtest/gtest.h>

#include "handheld/app/RandomGenerator.h"

namespace {

uint32_t SeedOne() { return 1; }

TEST(RandomGenerator, RunTimeLibrarySequenceInRangeAndRepeatable) {
  // The generator takes SeedOne as its clock, so SeedFromClock seeds it with 1 and the first
  // values are fixed.
  CRandomGenerator random(SeedOne);
  random.SeedFromClock();
  // The well-known first values of the C run-time generator after seed 1.
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
  EXPECT_EQ(random.Next(), 6334);
  random.Seed(7);
  int first = random.Next();
  for (int i = 0; i < 10000; ++i) {
    int v = random.Next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
    ASSERT_LT(random.NextIndex(3), 3);
  }
  // Reseeding with 7 must repeat the first value, so the sequence depends only on the seed.
  random.Seed(7);
  EXPECT_EQ(random.Next(), first);
  EXPECT_EQ(random.NextIndex(0), 0);
}

TEST(RandomGenerator, TruncationIsDefinedForEveryValue) {
  EXPECT_EQ(TruncToInt(1.99f), 1);
  EXPECT_EQ(TruncToInt(-1.99f), -1);
  // Out-of-range values clamp to the int limits, so the hundredths comparisons give a result for
  // any float.
  EXPECT_EQ(TruncToInt(1e30f), 2147483647);
  EXPECT_EQ(TruncToInt(-1e30f), -2147483647 - 1);
  EXPECT_EQ(TruncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(WeightTable, AddRaisesToTheMinimumInHundredths) {
  CWeightTable table(1.0f, 6.0f);
  table.Add();
  table.Add(0.5f);
  table.Add(0.999f);  // 99 hundredths: below the minimum's 100
  table.Add(1.004f);  // 100 hundredths: not below
  table.Add(9.0f);
  EXPECT_EQ(table.GetCount(), 5);
  EXPECT_FLOAT_EQ(table.Get(0), 6.0f);
  EXPECT_FLOAT_EQ(table.Get(1), 1.0f);
  EXPECT_FLOAT_EQ(table.Get(2), 1.0f);
  EXPECT_FLOAT_EQ(table.Get(3), 1.004f);
  // The sum holds the raised values, 1.0 for both 0.5 and 0.999, not the values passed in.
  EXPECT_FLOAT_EQ(table.GetSum(), 6.0f + 1.0f + 1.0f + 1.004f + 9.0f);
  EXPECT_EQ(table.Get(5), 0.0f);
  EXPECT_EQ(table.Get(-1), 0.0f);
  table.Remove(0);
  EXPECT_EQ(table.GetCount(), 4);
  EXPECT_FLOAT_EQ(table.GetSum(), 1.0f + 1.0f + 1.004f + 9.0f);
}

TEST(WeightTable, AdjustNeverFallsBelowTheMinimum) {
  CWeightTable table(1.0f, 6.0f);
  table.Add(1.5f);
  table.Add(1.0f);
  table.Add(2.0f);
  table.Adjust(0, -1.0f);  // 0.5 would be below: the minimum, sum drops by 0.5
  table.Adjust(1, 6.0f);
  table.Adjust(2, -1.0f);  // exactly the minimum is not above it: same result
  table.Adjust(3, 6.0f);   // out of range: nothing
  EXPECT_FLOAT_EQ(table.Get(0), 1.0f);
  EXPECT_FLOAT_EQ(table.Get(1), 7.0f);
  EXPECT_FLOAT_EQ(table.Get(2), 1.0f);
  EXPECT_FLOAT_EQ(table.GetSum(), 9.0f);
}

TEST(WeightTable, PickIndexFollowsTheWeights) {
  CWeightTable table(1.0f, 6.0f);
  table.Add(1.0f);
  table.Add(3.0f);
  CRandomGenerator random(SeedOne);
  random.Seed(99);
  int picks[2] = {};
  for (int i = 0; i < 20000; ++i) {
    int index = table.PickIndex(random);
    ASSERT_TRUE(index == 0 || index == 1) << index;
    ++picks[index];
  }
  // Weights 1 and 3 give index 1 a chance of 3/4, and 0.02 is the tolerance over 20000 draws.
  EXPECT_NEAR(picks[1] / 20000.0, 0.75, 0.02);
  CWeightTable empty(1.0f, 6.0f);
  // An empty table has no running sum to exceed the target, so the result is -1.
  EXPECT_EQ(empty.PickIndex(random), -1);
}

TEST(WeightTable, AppendAllReappliesThisTablesMinimum) {
  CWeightTable low(0.25f, 6.0f);
  low.Add(0.5f);
  CWeightTable table(1.0f, 6.0f);
  // The 0.5 was above low's 0.25 minimum, but AppendAll goes through Add and so raises it to this
  // table's 1.0.
  table.AppendAll(low);
  EXPECT_FLOAT_EQ(table.Get(0), 1.0f);
}

}  // namespace
