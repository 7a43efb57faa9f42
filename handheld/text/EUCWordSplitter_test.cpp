#include "handheld/text/EUCWordSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Text is 6 pixels a character and 12 high; glyphs 16 x 16; a space 6 wide,
// so the margin is 3.
class FixedMeasurer : public TextMeasurer {
 public:
  void MeasureText(std::u16string_view text, int* width, int* height) override {
    *width = 6 * static_cast<int>(text.size());
    *height = 12;
  }
  int GlyphWidth() override { return 16; }
  int GlyphHeight() override { return 16; }
};
constexpr int kSpaceWidth = 6;

// One word as "text@x,y" or "#hhhh@x,y" for a glyph word.
std::string Describe(const EUCWordSplitter& s, const TextWord& w) {
  std::string out;
  if (w.kind == TEXT_WORD_GLYPHS) {
    char hex[8];
    for (size_t k = 0; k < s.GlyphCount(w); ++k) {
      // Each glyph's value is written in four hex digits; e.g. bytes 0xC8 0xDD give #485d.
      snprintf(hex, sizeof hex, "#%04x", s.Glyph(w, k).Value());
      out += hex;
    }
  } else {
    // Narrowing to char holds because the text words in these cases are ASCII only.
    for (char16_t c : s.Chars(w)) out.push_back(static_cast<char>(c));
  }
  return out + "@" + std::to_string(w.x) + "," + std::to_string(w.y);
}

struct Laid {
  std::vector<std::string> words;
  int bottom = 0;
  int margin = 0;
};

Laid Lay(const std::string& text, int right) {
  EUCWordSplitter s;
  s.Split(text);
  FixedMeasurer m;
  s.Measure(m);
  // The bottom of 999 is overwritten because kPlaceWriteBottom is passed.
  TextRect rect = {0, 0, right, 999};
  Laid laid;
  laid.margin = s.Place(kSpaceWidth, rect, kPlaceStorePositions | kPlaceWriteBottom);
  laid.bottom = rect.bottom;
  for (const TextWord& w : s.Words()) laid.words.push_back(Describe(s, w));
  return laid;
}

std::string Kanji(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    out.push_back(static_cast<char>(0xB0));
    // With n up to 94 the second byte stays within 0xA1..0xFE, and glyph codes run 0x3021, 0x3022
    // and on.
    out.push_back(static_cast<char>(0xA1 + i));
  }
  return out;
}

TEST(EUCWordSplitter, SplitsAndPlacesTheCasesOfTheView) {
  struct Case {
    const char* name;
    std::string text;
    int right;
    std::vector<std::string> words;
    int bottom;
  } cases[] = {
      {"to eat/to drink: seven words on one line", "to eat/to drink", 200,
       {"to@3,3", " @15,3", "eat@21,3", "/@39,3", "to@45,3", " @57,3", "drink@63,3"}, 15},
      {"a separator that does not fit starts the next line", "ab cd", 30, {"ab@3,3", " @15,3", "cd@3,18"}, 30},
      {"a long word overhangs a line of its own", "a supercalifragilistic", 60,
       {"a@3,3", " @9,3", "supercalifragilistic@3,18"}, 30},
      {"a first word too wide goes below an empty first line", "supercalifragilistic", 60,
       {"supercalifragilistic@3,6"}, 18},
      {"text after CR is not shown", "abc\rdef", 200, {"abc@3,3"}, 15},
      {"text after LF is not shown", "abc def\nghi", 200, {"abc@3,3", " @21,3", "def@27,3"}, 15},
      {"a text that starts with a line end shows nothing", "\nabc", 200, {}, 3},
      {"a high byte before ASCII is dropped", "\xB0" "A", 200, {"A@3,3"}, 15},
      {"0x8F with two high bytes stands in with the geta mark", "\x8F\xB0\xA1z", 200, {"#222e@3,3", "z@19,3"}, 19},
      {"0x8F with one high byte is skipped with it", "\x8F\xB0z", 200, {"z@3,3"}, 15},
      {"0x8F before ASCII is skipped alone", "\x8Fz", 200, {"z@3,3"}, 15},
      {"half-width katakana are skipped", "\x8E\xB1\x8E\xB2x\x8Ey", 200, {"x@3,3", "y@9,3"}, 15},
      {"control bytes, DEL and 0x80-0x9F never stop the scan", "\x01\x7F\x80\x9Fq", 200, {"q@3,3"}, 15},
      {"kanji and Latin mixed", "\xC8\xDD" "book[\xA4\xDB]", 200,
       {"#485d@3,3", "book@19,3", "[@43,3", "#245b@49,3", "]@65,3"}, 19},
      {"a tab is a separator", "a\tb", 200, {"a@3,3", "\t@9,3", "b@15,3"}, 15},
  };
  for (const Case& c : cases) {
    const Laid laid = Lay(c.text, c.right);
    EXPECT_EQ(laid.words, c.words) << c.name;
    EXPECT_EQ(laid.bottom, c.bottom) << c.name;
    // The margin is 6 / 2 = 3 in every case.
    EXPECT_EQ(laid.margin, 3) << c.name;
  }
}

TEST(EUCWordSplitter, FortyKanjiWrapBetweenAnyTwo) {
  // Width 100: a line ends where x + 16 > 96, so five glyphs a line.
  const Laid laid = Lay(Kanji(40), 100);
  ASSERT_EQ(laid.words.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    char expected[32];
    // Glyph i sits in column i % 5 at 16-pixel steps and row i / 5, with rows 16 high plus the 3
    // margin apart.
    snprintf(expected, sizeof expected, "#%04x@%d,%d", 0x3021 + i, 3 + 16 * (i % 5), 3 + 19 * (i / 5));
    EXPECT_EQ(laid.words[i], expected) << i;
  }
  // There are eight rows; the last starts at 3 + 7 * 19 and adds one glyph's height.
  EXPECT_EQ(laid.bottom, 3 + 7 * 19 + 16);
}

TEST(EUCWordSplitter, ALongTextFillsTheBufferAndStops) {
  EUCWordSplitter s;
  // 1500 letters make one word cut at 1024 characters.
  EXPECT_EQ(s.Split(std::string(1500, 'a')), 1u);
  EXPECT_EQ(s.BytesInUse(), EUCWordSplitter::kBufferBytes);
  EXPECT_EQ(s.Words()[0].length, 2048u);
  // 1500 one-letter words and separators: 1024 words, then the scan ends.
  std::string words;
  for (int i = 0; i < 750; ++i) words += "a ";
  words += std::string(400, 'b');
  // Each "a" and each space is a one-unit word, so the buffer fills at the 1024th word and the b
  // run is never reached.
  EXPECT_EQ(s.Split(words), 1024u);
  EXPECT_EQ(s.BytesInUse(), 2048u);
  // Kanji fill it two bytes each, the same way.
  EXPECT_EQ(s.Split(Kanji(94) + Kanji(94) + std::string(2000, '\xB1')), 1024u);
  EXPECT_EQ(s.BytesInUse(), 2048u);
}

TEST(EUCWordSplitter, SplittingAgainStartsAfresh) {
  EUCWordSplitter s;
  s.Split("one two");
  // Split clears the buffer and the word list, so no word from "one two" remains.
  EXPECT_EQ(s.Split("x"), 1u);
  EXPECT_EQ(s.BytesInUse(), 2u);
  EXPECT_EQ(s.Split(""), 0u);
  EXPECT_EQ(s.BytesInUse(), 0u);
  // A NUL ends the text even inside the view.
  EXPECT_EQ(s.Split(std::string("ab\0cd", 5)), 1u);
}

TEST(EUCWordSplitter, PlacingWithoutFlagsLeavesPositionsAndRect) {
  EUCWordSplitter s;
  s.Split("abc def");
  FixedMeasurer m;
  s.Measure(m);
  TextRect rect = {10, 20, 300, 400};
  // Margin 9 / 2 = 4; without flags nothing is written, so every word keeps x 0.
  EXPECT_EQ(s.Place(9, rect, 0), 4);
  EXPECT_EQ(rect, (TextRect{10, 20, 300, 400}));
  EXPECT_EQ(s.Words()[2].x, 0);
  s.Place(9, rect, kPlaceStorePositions);
  EXPECT_EQ(s.Words()[0].x, 14);
  EXPECT_EQ(s.Words()[0].y, 24);
  // "def" follows "abc" (18 wide) and the space (6) from x 14, which is 10 + 4.
  EXPECT_EQ(s.Words()[2].x, 14 + 18 + 6);
}

}  // namespace
