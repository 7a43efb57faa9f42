/*
 * Checks that wide text survives a trip through UTF-8 and back, that two conversions give exact
 * bytes, and that each malformed UTF-8 case decodes to its expected run of replacement characters.
 */
#include "platform/fileio/WideText.h"

#include <gtest/gtest.h>

namespace fileio {
namespace {

TEST(WideText, RoundTripsEveryPlane) {
  // The last sample lies above U+FFFF, so it needs a surrogate pair where wchar_t is 16 bits.
  const std::wstring samples[] = {L"", L"plain.kf", L"\u3042\u6f22\u5b57.kf", L"\U0002000B x"};
  for (const std::wstring& s : samples) EXPECT_EQ(Utf8ToWide(WideToUtf8(s)), s);
  EXPECT_EQ(WideToUtf8(L"\u6f22"), "\xE6\xBC\xA2");
  EXPECT_EQ(WideToUtf8(L"\U0002000B"), "\xF0\xA0\x80\x8B");
}

TEST(WideText, MalformedUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* bytes;
    const wchar_t* expected;
  } cases[] = {
      {"a\x80z", L"a\uFFFDz"},          // stray continuation byte
      {"\xE6\xBC", L"\uFFFD\uFFFD"},    // truncated sequence at the end
      {"\xC0\xAF", L"\uFFFD\uFFFD"},    // overlong "/"
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF5\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWide(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace fileio
