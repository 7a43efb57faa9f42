#include "desktop/editor/EucShiftJis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct PairCase {
  unsigned char euc[2];
  unsigned char sjis[2];
};

// Kana, kanji from the first and last rows, the odd/even row split and the
// trail bytes around 0x7F and 0x9F.
const PairCase kPairs[] = {
    {{0xA4, 0xA2}, {0x82, 0xA0}},  // あ
    {{0xA1, 0xA1}, {0x81, 0x40}},  // ideographic space
    {{0xA1, 0xDF}, {0x81, 0x7E}},  // ×: trail just below 0x7F
    {{0xA1, 0xE0}, {0x81, 0x80}},  // ÷: trail just above it
    {{0xA2, 0xA1}, {0x81, 0x9F}},  // even row, first cell
    {{0xBF, 0xA9}, {0x90, 0x48}},  // 食
    {{0xDE, 0xFE}, {0x9F, 0xFC}},  // last cell of the 0x81..0x9F leads
    {{0xDF, 0xA1}, {0xE0, 0x40}},  // first cell of the 0xE0 leads
    {{0xE0, 0xA1}, {0xE0, 0x9F}},  // even row behind the same lead
    {{0xF4, 0xA6}, {0xEA, 0xA4}},  // 熙, the last kanji of level 2
};

TEST(EucShiftJis, PairsConvertBothWays) {
  for (const PairCase& c : kPairs) {
    unsigned char p[2] = {c.euc[0], c.euc[1]};
    ASSERT_TRUE(IsEucPair(p));
    EucPairToShiftJis(p);
    EXPECT_EQ(p[0], c.sjis[0]) << std::hex << int(c.euc[0]) << int(c.euc[1]);
    EXPECT_EQ(p[1], c.sjis[1]) << std::hex << int(c.euc[0]) << int(c.euc[1]);
    ASSERT_TRUE(IsShiftJisPair(p));
    ShiftJisPairToEuc(p);
    EXPECT_EQ(p[0], c.euc[0]);
    EXPECT_EQ(p[1], c.euc[1]);
  }
}

TEST(EucShiftJis, PairTestsFollowTheByteRanges) {
  const unsigned char notEuc[][2] = {{0xA0, 0xA1}, {0xA1, 0xFF}, {0x8E, 0xB1}, {'a', 'b'}};
  for (const auto& p : notEuc) EXPECT_FALSE(IsEucPair(p));
  const unsigned char notSjis[][2] = {{0x80, 0x40}, {0xA0, 0x40}, {0xFD, 0x40},
                                      {0x81, 0x3F}, {0x81, 0x7F}, {0x81, 0xFD}};
  for (const auto& p : notSjis) EXPECT_FALSE(IsShiftJisPair(p));
  const unsigned char sjis[][2] = {{0x81, 0x40}, {0x9F, 0xFC}, {0xE0, 0x7E}, {0xFC, 0x80}};
  for (const auto& p : sjis) EXPECT_TRUE(IsShiftJisPair(p));
}

TEST(EucShiftJis, VendorAndUserRowsWrapAround) {
  struct Wrap {
    unsigned char sjis[2];
    unsigned char euc[2];
  };
  const Wrap cases[] = {
      {{0xED, 0x40}, {0xF9, 0xA1}},                                // vendor row: a row JIS X 0208 leaves empty
      {{0xEE, 0xFC}, {0xFC, 0xFE}}, {{0xF0, 0x40}, {0xFF, 0xA1}},  // user rows: the first byte wraps
      {{0xF0, 0x9F}, {0x00, 0xA1}}, {{0xF5, 0x40}, {0x09, 0xA1}},
  };
  for (const Wrap& c : cases) {
    unsigned char p[2] = {c.sjis[0], c.sjis[1]};
    ShiftJisPairToEuc(p);
    EXPECT_EQ(p[0], c.euc[0]) << std::hex << int(c.sjis[0]) << int(c.sjis[1]);
    EXPECT_EQ(p[1], c.euc[1]) << std::hex << int(c.sjis[0]) << int(c.sjis[1]);
  }
}

std::string Walk(std::string bytes, size_t size, bool toShiftJis) {
  bytes.resize(std::max(bytes.size(), size), '\0');
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  if (toShiftJis) {
    EucToShiftJis(data, size);
  } else {
    ShiftJisToEuc(data, size);
  }
  return bytes.substr(0, std::strlen(bytes.c_str()));
}

TEST(EucShiftJis, BufferWalkPairsInOrderAndStopsAtNulOrSize) {
  // ASCII passes; the pair after it converts.
  EXPECT_EQ(Walk("a\xA4\xA2z", 8, true), "a\x82\xA0z");
  // The 0x8E prefix of half-width katakana passes; the bytes after it pair up.
  EXPECT_EQ(Walk("\x8E\xB1\xB2", 8, true), "\x8E\x89\x51");
  // A pair cut by the end of the buffer stays as it is.
  EXPECT_EQ(Walk("\xA4\xA2\xA4", 3, true), "\x82\xA0\xA4");
  // Nothing after a NUL is touched.
  std::string afterNul("\xA4\xA2\0\xA4\xA2", 5);
  std::string out = afterNul;
  EucToShiftJis(reinterpret_cast<unsigned char*>(out.data()), out.size());
  EXPECT_EQ(out, std::string("\x82\xA0\0\xA4\xA2", 5));
  // Half-width katakana single bytes of Shift-JIS pass unchanged.
  EXPECT_EQ(Walk("\xB1\x82\xA0\xDF", 8, false), "\xB1\xA4\xA2\xDF");
}

}  // namespace
