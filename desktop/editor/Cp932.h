#pragma once
// Code page 932 (the Windows form of Shift-JIS) to and from UTF-16. The
// programs use Win32's own conversion; the native build uses iconv's CP932.

#include <cstddef>
#include <string>
#include <string_view>

class CCp932 {
 public:
  virtual ~CCp932() = default;
  // Replaces `out` by the UTF-16 form of `bytes`. Bytes that cannot be
  // decoded become the conversion's default character.
  virtual void ToUtf16(std::string_view bytes, std::u16string& out) const = 0;
  // Replaces `out` by the code page 932 form of `text`. Each character
  // without a form (a surrogate pair is one character) becomes the one or
  // two bytes of `defaultChar`. Returns the number of characters replaced.
  virtual size_t FromUtf16(std::u16string_view text, std::string_view defaultChar, std::string& out) const = 0;
};

// The conversion of the platform the program runs on; lives as long as the program.
const CCp932& PlatformCp932();

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Units of the character that starts at `at`: 2 for a surrogate pair, else 1.
inline size_t CharacterUnits(std::u16string_view text, size_t at) {
  return at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]) ? 2 : 1;
}
