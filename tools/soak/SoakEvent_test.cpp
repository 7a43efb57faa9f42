// The soak's replay rests on its event source: the same seed gives the same
// actions, and every action takes the same draws whatever its kind, so that
// the choices of action K do not depend on the mix of kinds before it.
#include "tools/soak/SoakEvent.h"

#include <gtest/gtest.h>

namespace {

using K = SoakEventKind;

TEST(SoakEventSourceTest, SameSeedSameActionsAndEveryActionTakesTheSameDraws) {
  SoakEventSource first(7, {{K::kTap, 3}, {K::kKey, 1}});
  SoakEventSource again(7, {{K::kTap, 3}, {K::kKey, 1}});
  SoakEventSource otherMix(7, {{K::kRestart, 1}});
  SoakEventSource otherSeed(8, {{K::kTap, 3}, {K::kKey, 1}});
  int taps = 0, differ = 0;
  for (int i = 0; i < 2000; ++i) {
    const SoakEvent a = first.Next(), b = again.Next(), c = otherMix.Next(), d = otherSeed.Next();
    ASSERT_EQ(a.kind, b.kind);
    ASSERT_EQ(a.a, b.a);
    ASSERT_EQ(a.d, b.d);
    ASSERT_EQ(c.kind, K::kRestart) << "a kind without weight never comes";
    ASSERT_EQ(a.b, c.b) << "action " << i << " draws as many numbers whatever its kind";
    ASSERT_EQ(a.d, c.d);
    for (double x : {a.a, a.b, a.c, a.d}) ASSERT_TRUE(x >= 0.0 && x < 1.0);
    taps += a.kind == K::kTap;
    differ += a.a != d.a;
  }
  EXPECT_NEAR(taps, 1500, 120) << "kinds come by their weights";
  EXPECT_GT(differ, 1990) << "another seed, other actions";
}

TEST(SoakEventSourceTest, PickStaysInRange) {
  EXPECT_EQ(Pick(0.0, 3), 0u);
  EXPECT_EQ(Pick(0.999999, 3), 2u);
  EXPECT_EQ(Pick(1.0, 3), 2u);
}

}  // namespace
