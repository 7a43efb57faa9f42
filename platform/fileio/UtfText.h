#pragma once
// UTF-8 and UTF-16 one character at a time, in one place for every reader
// and writer of text: decks, lessons taken out as text, help files, paths.

#include <cstddef>
#include <string>
#include <string_view>

namespace fileio {

constexpr char32_t kReplacementCharacter = 0xFFFD;

inline bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline char32_t CombineSurrogates(char32_t high, char32_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }
// A character that Unicode text may hold: no surrogate, nothing past U+10FFFF.
inline bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && !IsSurrogate(c); }

void AppendUtf8(std::string& out, char32_t c);
std::string Utf8Of(std::u32string_view text);

// The character of the UTF-8 sequence at `at`: its length in bytes, or 0
// when the bytes there are no shortest-form sequence of a scalar value.
inline size_t DecodeUtf8At(std::string_view bytes, size_t at, char32_t* c) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) {
    *c = lead;
    return 1;
  }
  const size_t extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
  if (extra == 0 || at + extra >= bytes.size()) return 0;
  char32_t value = lead & (0x3Fu >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = value << 6 | (next & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (value < kLeast[extra] || !IsScalarValue(value)) return 0;
  *c = value;
  return extra + 1;
}

// Appends `c` as one or two UTF-16 units (a wchar_t string takes one unit a
// character where wchar_t is 32 bits wide).
void AppendUtf16(std::u16string& out, char32_t c);
void AppendWide(std::wstring& out, char32_t c);

// The characters of UTF-16 text (a wchar_t string's where it is UTF-16): a
// surrogate pair is one character, a lone surrogate stays as it is.
std::u32string CharactersOfUtf16(std::u16string_view text);
std::u32string CharactersOfWide(std::wstring_view text);

}  // namespace fileio
