/*
 * Converts single characters with the Windows code page functions, the code page chosen once when
 * the Converter is made. The character is first turned into the UTF-16 units AppendWide gives.
 */
#include <windows.h>

#include <string>

#include "desktop/editor/LessonCharsetConverter.h"
#include "platform/fileio/UtfText.h"

namespace {

// The Windows code pages of the sets; GBK and the unified Hangul code are
// supersets, whose extra pairs CLessonCharset refuses by their ranges.
UINT CodePage(LessonEncoding encoding) {
  switch (encoding) {
    case LessonEncoding::kGb: return 936;
    case LessonEncoding::kBig5: return 950;
    case LessonEncoding::kEucKr: return 949;
    default: return 20932;
  }
}

}  // namespace

struct CLessonCharset::Converter::State {
  UINT codePage = 0;
};

CLessonCharset::Converter::Converter(LessonEncoding encoding) : state_(std::make_unique<State>()) {
  state_->codePage = CodePage(encoding);
}

CLessonCharset::Converter::~Converter() = default;

bool CLessonCharset::Converter::Encode(char32_t c, unsigned char bytes[2]) {
  std::wstring units;
  fileio::AppendWide(units, c);
  char out[8];
  BOOL usedDefault = FALSE;
  // WC_NO_BEST_FIT_CHARS and usedDefault together refuse look-alike and default-character
  // substitutions. A length other than two refuses single-byte results.
  const int size = WideCharToMultiByte(state_->codePage, WC_NO_BEST_FIT_CHARS, units.data(),
                                       static_cast<int>(units.size()), out, sizeof out, nullptr, &usedDefault);
  if (size != 2 || usedDefault) return false;
  bytes[0] = static_cast<unsigned char>(out[0]);
  bytes[1] = static_cast<unsigned char>(out[1]);
  return true;
}

char32_t CLessonCharset::Converter::Decode(const unsigned char* bytes, size_t count) {
  wchar_t out[4];
  const int n = MultiByteToWideChar(state_->codePage, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                    static_cast<int>(count), out, 4);
  // MB_ERR_INVALID_CHARS makes bad input return 0, and a lone U+FFFD is also taken as no
  // character.
  if (n == 1) return out[0] == 0xFFFD ? 0 : static_cast<char32_t>(out[0]);
  // Two units starting with a high surrogate are one character beyond the plane, combined into its
  // code point.
  if (n == 2 && out[0] >= 0xD800 && out[0] < 0xDC00)
    return fileio::CombineSurrogates(static_cast<char32_t>(out[0]), static_cast<char32_t>(out[1]));
  return 0;
}
