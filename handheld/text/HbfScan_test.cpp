/*
 * Tests the line-scanning helpers that read HBF font descriptions. They cover keyword matching on
 * whole words only, integers in the decimal, octal and hex forms that scanf's %i accepts, stepping
 * through a code-range line by literals, integers and words, and splitting property lines into a
 * name and a value.
 */
#include "handheld/text/HbfScan.h"

#include <gtest/gtest.h>

namespace hbfscan {
namespace {

TEST(HbfScan, KeywordMatchesOnlyAsAWholeWord) {
  EXPECT_TRUE(MatchesKeyword("CHARS", "CHARS"));
  EXPECT_TRUE(MatchesKeyword("CHARS 94", "CHARS"));
  EXPECT_TRUE(MatchesKeyword("CHARS\t94", "CHARS"));
  // A keyword followed by more letters or digits does not match. Case matters, and leading blanks
  // are not skipped.
  EXPECT_FALSE(MatchesKeyword("CHARSET 94", "CHARS"));
  EXPECT_FALSE(MatchesKeyword("CHARS2", "CHARS"));
  EXPECT_FALSE(MatchesKeyword("chars 94", "CHARS"));
  EXPECT_FALSE(MatchesKeyword(" CHARS", "CHARS"));
  EXPECT_FALSE(MatchesKeyword("CHAR", "CHARS"));
}

TEST(HbfScan, IntegersInTheFormsOfPercentI) {
  struct {
    const char* text;
    std::optional<int64_t> value;
    const char* rest;
  } cases[] = {
      {"  42 x", 42, " x"},        {"0x7E-", 0x7E, "-"},      {"0X1f", 0x1F, ""},
      {"017", 15, ""},             {"08", 0, "8"},            {"-0x10", -16, ""},
      {"+5", 5, ""},               {"0", 0, ""},              {"0x", 0, "x"},
      {"0xg", 0, "xg"},            {"x1", std::nullopt, "x1"}, {"-", std::nullopt, "-"},
      {"", std::nullopt, ""},      {"9223372036854775807", INT64_MAX, ""},
      {"9223372036854775808", std::nullopt, "9223372036854775808"},
      {"-9223372036854775808", INT64_MIN, ""},
  };
  // Each case checks both the value and what is left unread. "08" reads only the octal 0 and
  // leaves "8". "0x" with no hex digit reads 0 and leaves "x". A number past INT64_MAX yields
  // nothing and leaves the whole text in place.
  for (const auto& c : cases) {
    LineScanner scan(c.text);
    EXPECT_EQ(scan.Integer(), c.value) << c.text;
    EXPECT_EQ(scan.Rest(), c.rest) << c.text;
  }
}

TEST(HbfScan, WordsAndLiterals) {
  LineScanner scan("HBF_CODE_RANGE 0x2121-0x217E  k24.bin\t0 Inv");
  // A literal longer than what follows fails without moving the scanner, so the shorter literal
  // still matches at the same place.
  EXPECT_FALSE(scan.Literal("HBF_CODE_RANGEX"));
  EXPECT_TRUE(scan.Literal("HBF_CODE_RANGE"));
  EXPECT_EQ(scan.Integer(), 0x2121);
  // Integer stopped right at '-', so a blank literal fails here and the position stays put.
  EXPECT_FALSE(scan.Literal(" "));
  EXPECT_TRUE(scan.Literal("-"));
  EXPECT_EQ(scan.Integer(), 0x217E);
  // Blanks and tabs are skipped before each word, and a word stops at the next one. At the end of
  // the line Word yields nothing.
  EXPECT_EQ(scan.Word(), "k24.bin");
  EXPECT_EQ(scan.Integer(), 0);
  EXPECT_EQ(scan.Word(), "Inv");
  EXPECT_EQ(scan.Word(), std::nullopt);
}

TEST(HbfScan, PropertyLinesSplitIntoNameAndValue) {
  struct {
    const char* line;
    const char* name;
    const char* value;
  } cases[] = {
      {"FONT -misc-fixed  medium\t r", "FONT", "-misc-fixed medium r"},
      {"NOTICE \"a \"\"quoted\"\"  word\" tail", "NOTICE", "a \"quoted\"  word"},
      {"NOTICE \"unterminated", "NOTICE", "unterminated"},
      {"NOTICE \"\"", "NOTICE", ""},
      {"ALONE", "ALONE", ""},
      {"SIZE\t16 75 75", "SIZE", "16 75 75"},
  };
  // An unquoted value has each run of blanks and tabs folded into one space. A quoted value keeps
  // its inner spaces, turns doubled quotes into one and drops what follows the closing quote. An
  // unterminated quote runs to the end of the line.
  for (const auto& c : cases) {
    PropertyText p = SplitProperty(c.line);
    EXPECT_EQ(p.name, c.name) << c.line;
    EXPECT_EQ(p.value, c.value) << c.line;
  }
}

}  // namespace
}  // namespace hbfscan
