/*
 * Encodes code points as UTF-8, as UTF-16 units, or as wchar_t units, and splits UTF-16 or wide
 * text back into code points. The encoders take any char32_t without checking it. Decoding joins a
 * high surrogate that is followed by a low one and passes every other unit through as it is, lone
 * surrogates included.
 */
#include "platform/fileio/UtfText.h"

namespace fileio {

void AppendUtf8(std::string& out, char32_t c) {
  // The byte count follows the thresholds 0x80, 0x800 and 0x10000. Example: U+00E9 is below 0x800,
  // so it becomes 0xC3 0xA9.
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Example: U+1F600 gives 0xF0, 0x9F, 0x98, 0x80.
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8Of(std::u32string_view text) {
  std::string out;
  // One byte per character is the least the output can take, so the reserve never overshoots for
  // ASCII.
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

namespace {

// One unit where the string's units are wide enough, else a surrogate pair.
template <class String>
void AppendUnits(String& out, char32_t c) {
  using Unit = typename String::value_type;
  // With 32-bit units, the whole code point fits in one unit. With 16-bit units, U+1F600 becomes
  // 0xF600 after the subtraction, giving 0xD83D and 0xDE00.
  if (sizeof(Unit) == 2 && c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<Unit>(0xD800 | c >> 10));
    out.push_back(static_cast<Unit>(0xDC00 | (c & 0x3FF)));
    return;
  }
  out.push_back(static_cast<Unit>(c));
}

}  // namespace

void AppendUtf16(std::u16string& out, char32_t c) { AppendUnits(out, c); }
void AppendWide(std::wstring& out, char32_t c) { AppendUnits(out, c); }

namespace {

template <class Unit>
std::u32string Characters(std::basic_string_view<Unit> text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char32_t>(text[i]);
    // Only the low 16 bits of a 2-byte unit are kept, whatever the signedness of the unit type.
    if (sizeof(Unit) == 2) c &= 0xFFFF;
    // A high surrogate in the last position has no partner and stays as it is.
    if (sizeof(Unit) == 2 && IsHighSurrogate(c) && i + 1 < text.size()) {
      const char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
      if (IsLowSurrogate(low)) {
        // Example: 0xD83D followed by 0xDE00 gives U+1F600, and i skips past the low unit.
        c = CombineSurrogates(c, low);
        ++i;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::u32string CharactersOfUtf16(std::u16string_view text) { return Characters(text); }
std::u32string CharactersOfWide(std::wstring_view text) { return Characters(text); }

}  // namespace fileio
