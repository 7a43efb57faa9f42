// Meanings to code-page bytes for the full text: cut to the limit, and in a
// double-byte code page never through a character.
#include "handheld/text/CodePageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePageText, CutsAtTheLimitOnACharacterBoundary) {
  const std::wstring kanji(600, L'\u4E9C');     // 0x88 0x9F each in code page 932
  const std::wstring latin(1100, L'e');
  const std::wstring cafe = L"caf\u00E9";
  const struct {
    const char* name;
    std::wstring text;
    UINT codePage;
    size_t bytes;
  } cases[] = {
      {"double-byte characters stop below the limit, not half-way", kanji, 932, 1022},
      {"one single byte first: the limit is met exactly", L"a" + kanji, 932, 1023},
      {"single bytes fill the limit", latin, 1252, 1023},
      {"a short text is whole", cafe, 1252, 4},
      {"a short text is whole in 932 too", L"to eat \u4E9C", 932, 9},
      {"empty", L"", 932, 0},
  };
  for (const auto& c : cases) {
    const std::string bytes = WideToCodePage(c.text, c.codePage, 1023);
    EXPECT_EQ(bytes.size(), c.bytes) << c.name;
    // What was kept converts back to the text's own beginning.
    wchar_t back[1100] = {};
    const int n = MultiByteToWideChar(c.codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), back, 1100);
    EXPECT_EQ(std::wstring(back, size_t(n > 0 ? n : 0)), c.text.substr(0, size_t(n > 0 ? n : 0))) << c.name;
    EXPECT_TRUE(bytes.empty() || n > 0) << c.name;
  }
  EXPECT_EQ(WideToCodePage(cafe, 1252, 1023), "caf\xE9");
}

}  // namespace
