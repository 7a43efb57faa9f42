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
size_t DecodeUtf8At(std::string_view bytes, size_t at, char32_t* c);

// Appends `c` as one or two UTF-16 units (a wchar_t string takes one unit a
// character where wchar_t is 32 bits wide).
void AppendUtf16(std::u16string& out, char32_t c);
void AppendWide(std::wstring& out, char32_t c);

// The characters of UTF-16 text (a wchar_t string's where it is UTF-16): a
// surrogate pair is one character, a lone surrogate stays as it is.
std::u32string CharactersOfUtf16(std::u16string_view text);
std::u32string CharactersOfWide(std::wstring_view text);

}  // namespace fileio
