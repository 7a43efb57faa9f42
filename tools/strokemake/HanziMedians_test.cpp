/*
 * Checks that medians become unit-box points with y down, that other keys such as "strokes" are
 * ignored, and that a missing or malformed list fails with the shape left empty.
 */
#include "tools/strokemake/HanziMedians.h"

#include <gtest/gtest.h>

namespace strokemake {
namespace {

TEST(HanziMediansTest, StrokesInTheUnitBoxWithYDown) {
  const std::string json =
      "{\"strokes\": [\"M 518 382 Q 572 385 623 389 Z\", \"M 1 2 Z\"], "
      "\"medians\": [[[121, 393], [920, 401]], [ [512,900] , [512, -124] ]]}";
  CharacterShape shape;
  std::string error;
  ASSERT_TRUE(ParseHanziMedians(json, shape, error)) << error;
  ASSERT_EQ(shape.size(), 2u);
  ASSERT_EQ(shape[0].size(), 2u);
  EXPECT_DOUBLE_EQ(shape[0][0].x, 121 / 1024.0);
  EXPECT_DOUBLE_EQ(shape[0][0].y, (900 - 393) / 1024.0);
  EXPECT_DOUBLE_EQ(shape[1][0].y, 0.0);  // y 900 is the top
  EXPECT_DOUBLE_EQ(shape[1][1].y, 1.0);  // y -124 the bottom
}

TEST(HanziMediansTest, RefusesMissingOrMalformedMedians) {
  // Covers no key, a number in place of a list, a one-number point, unclosed lists and a missing
  // comma.
  for (const char* bad : {"{}", "{\"medians\": 5}", "{\"medians\": [[[1, 2], [3]]]}", "{\"medians\": [[[1, 2]]",
                          "{\"medians\": [[[1 2]]]}"}) {
    CharacterShape shape;
    std::string error;
    EXPECT_FALSE(ParseHanziMedians(bad, shape, error)) << bad;
    EXPECT_TRUE(shape.empty()) << bad;
  }
}

}  // namespace
}  // namespace strokemake
