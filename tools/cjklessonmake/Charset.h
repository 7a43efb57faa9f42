#pragma once
// The double-byte character sets of the Chinese and Korean lessons, through
// the C library's iconv: GB 2312 (".gb"), Big5 (".b5") and KS X 1001 in
// EUC-KR (".euk").

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cjklessons {

class Charset {
 public:
  // `name` as iconv knows it: "GB2312", "BIG5", "EUC-KR".
  explicit Charset(const char* name);
  ~Charset();
  Charset(const Charset&) = delete;
  Charset& operator=(const Charset&) = delete;

  bool IsOpen() const { return toSet_ != kNone && fromSet_ != kNone; }

  // The bytes of `text` when every character is a double-byte character of
  // the set; nothing otherwise (a lesson's written form and reading are
  // double-byte text only).
  std::optional<std::string> Encode(std::wstring_view text) const;
  // The character of a double-byte code of the set, or nothing.
  std::optional<wchar_t> Decode(uint8_t high, uint8_t low) const;

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t toSet_ = kNone;
  iconv_t fromSet_ = kNone;
};

// Pinyin as a lesson shows it: every letter full-width, so that a reading is
// one row of the set's own glyphs, and the apostrophe as "’".
std::wstring FullWidthPinyin(std::wstring_view pinyin);

}  // namespace cjklessons
