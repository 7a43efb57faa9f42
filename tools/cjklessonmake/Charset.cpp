/*
 * Wraps two iconv descriptors, one from the C library's wide encoding to the named set and one
 * back, opened in the constructor and closed in the destructor. Either may fail to open, and
 * IsOpen needs both. Encode converts one wchar_t at a time and accepts a character only when it
 * becomes exactly two bytes with the first byte's high bit set. Decode reverses this for one
 * two-byte code. FullWidthPinyin maps printable ASCII to its full-width forms.
 */
#include "tools/cjklessonmake/Charset.h"

#include <cstring>

namespace cjklessons {

Charset::Charset(const char* name) {
  // iconv_open returns (iconv_t)-1 on failure, which equals kNone, so the destructor and IsOpen
  // can tell a failed open.
  toSet_ = iconv_open(name, "WCHAR_T");
  fromSet_ = iconv_open("WCHAR_T", name);
}

Charset::~Charset() {
  if (toSet_ != kNone) iconv_close(toSet_);
  if (fromSet_ != kNone) iconv_close(fromSet_);
}

std::optional<std::string> Charset::Encode(std::wstring_view text) const {
  // Empty text gives nothing, not an empty string.
  if (!IsOpen() || text.empty()) return std::nullopt;
  std::string out;
  for (wchar_t c : text) {
    char in[sizeof(wchar_t)];
    std::memcpy(in, &c, sizeof c);
    char bytes[8];
    char* inPtr = in;
    char* outPtr = bytes;
    size_t inLeft = sizeof in, outLeft = sizeof bytes;
    // The null-input call resets the descriptor's shift state, so each character is converted from
    // the initial state.
    iconv(toSet_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(toSet_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    // A one-byte result such as ASCII 'a', or a longer one, is rejected, and the whole text then
    // gives nothing.
    if (outPtr - bytes != 2 || !(static_cast<uint8_t>(bytes[0]) & 0x80)) return std::nullopt;
    out.append(bytes, 2);
  }
  return out;
}

std::optional<wchar_t> Charset::Decode(uint8_t high, uint8_t low) const {
  if (!IsOpen()) return std::nullopt;
  char in[2] = {static_cast<char>(high), static_cast<char>(low)};
  wchar_t c = 0;
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(&c);
  size_t inLeft = sizeof in, outLeft = sizeof c;
  // Succeeds only when both bytes are consumed and exactly one wchar_t is filled, so a lead byte
  // followed by an invalid trail byte gives nothing.
  iconv(fromSet_, nullptr, nullptr, nullptr, nullptr);
  if (iconv(fromSet_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 || outLeft != 0)
    return std::nullopt;
  return c;
}

// The apostrophe is matched before the ASCII rule, so it becomes U+2019. Other characters from
// 0x21 to 0x7E shift by 0xFEE0: 'a' (0x61) becomes 0xFF41 and '3' becomes 0xFF13. Spaces and
// non-ASCII tone letters are left as they are.
std::wstring FullWidthPinyin(std::wstring_view pinyin) {
  std::wstring out;
  for (wchar_t c : pinyin) {
    if (c == L'\'') out += L'\u2019';
    else if (c > 0x20 && c < 0x7F) out += static_cast<wchar_t>(c - 0x20 + 0xFF00);
    else out += c;
  }
  return out;
}

}  // namespace cjklessons
