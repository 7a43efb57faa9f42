/*
 * Tests ParseSvgPath on curves, smooth curves, number forms, implicit repeats and refused input,
 * and SvgPathData on element order. The expected curve points are worked out by hand from the
 * cubic formula at t = 0.5.
 */
#include "tools/strokemake/SvgPath.h"

#include <gtest/gtest.h>

namespace strokemake {
namespace {

Polyline Parse(const std::string& data) {
  Polyline line;
  std::string error;
  // EXPECT rather than ASSERT, so a failed parse is reported and the test goes on with whatever
  // line holds.
  EXPECT_TRUE(ParseSvgPath(data, line, error)) << data << ": " << error;
  return line;
}

void ExpectPoint(const Point& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(SvgPathTest, CubicCurvesAreFlattenedFromTheCurrentPoint) {
  const Polyline line = Parse("M10,20c1,2,3,4,5,6");
  ASSERT_EQ(line.size(), 17u);
  ExpectPoint(line.front(), 10, 20);
  ExpectPoint(line.back(), 15, 26);
  const Polyline absolute = Parse("M10,20C11,22,13,24,15,26");
  // Relative offsets from (10,20) give the same control points as the absolute form, so every
  // flattened point matches.
  for (size_t i = 0; i < line.size(); ++i) ExpectPoint(line[i], absolute[i].x, absolute[i].y);
}

TEST(SvgPathTest, SmoothCurveMirrorsThePreviousControlPoint) {
  const Polyline line = Parse("M0,0C0,10,10,10,10,0S20,-10,20,0");
  ASSERT_EQ(line.size(), 33u);
  // Index 24 is the eighth of the S curve's sixteen points, at t = 0.5 on the cubic (10,0),
  // (10,-10), (20,-10), (20,0).
  ExpectPoint(line[24], 15, -7.5);  // half way along the S curve
  ExpectPoint(line.back(), 20, 0);
  // Relative form; and an S with no curve before it starts at the current point.
  ExpectPoint(Parse("m0,0c0,10,10,10,10,0s10,-10,10,0").back(), 20, 0);
  // With no cubic before it, c1 is (0,0). At t = 0.5 the point is x = 0.375*10 + 0.125*20 = 6.25
  // and y = 0.375*10 = 3.75.
  ExpectPoint(Parse("M0,0S10,10,20,0")[8], 6.25, 3.75);
}

TEST(SvgPathTest, NumberFormsAndImplicitRepeats) {
  // Read as -0.21, -0.79, .5 and .5; the second pair is an implicit line.
  const Polyline runTogether = Parse("M-0.21-0.79.5.5");
  ASSERT_EQ(runTogether.size(), 2u);
  ExpectPoint(runTogether[0], -0.21, -0.79);
  ExpectPoint(runTogether[1], 0.5, 0.5);
  const Polyline relativeLines = Parse("m1,1 2,0 0,2");
  ASSERT_EQ(relativeLines.size(), 3u);
  ExpectPoint(relativeLines[2], 3, 3);
  ExpectPoint(Parse("M1e1,2E0").front(), 10, 2);
  // (1,1), then H to (5,1), v to (5,4), h to (4,4) and Z back to (1,1).
  const Polyline hvz = Parse("M1 1 H5 v3 h-1 Z");
  ASSERT_EQ(hvz.size(), 5u);
  ExpectPoint(hvz[2], 5, 4);
  ExpectPoint(hvz[4], 1, 1);
}

TEST(SvgPathTest, RefusesWhatItCannotRead) {
  // Each input fails a different way: an empty path, numbers without a command, a missing number,
  // an unknown command, a short curve, and numbers after Z.
  for (const char* bad : {"", "10,20", "M1", "M1,2X3,4", "M1,2C1,2,3", "M1,2 Z 3,4"}) {
    Polyline line;
    std::string error;
    EXPECT_FALSE(ParseSvgPath(bad, line, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(SvgPathTest, PathDataInDocumentOrderNotIds) {
  const std::string svg =
      "<svg><g id=\"x\"><path id=\"kvg:04e8c-s1\" d=\"M1,2c0,0,0,0,1,1\"/>\n"
      "<path id=\"kvg:04e8c-s2\" d=\"M3,4\"/><path id=\"no-data\"/></g></svg>";
  EXPECT_EQ(SvgPathData(svg), (std::vector<std::string>{"M1,2c0,0,0,0,1,1", "M3,4"}));
}

}  // namespace
}  // namespace strokemake
