/*
 * Converts between UTF-8 and wide strings, writing the replacement character for anything that
 * does not decode or is not a scalar value.
 */
#include "platform/fileio/WideText.h"

#include "platform/fileio/UtfText.h"

namespace fileio {

std::string WideToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : CharactersOfWide(text)) AppendUtf8(out, IsScalarValue(c) ? c : kReplacementCharacter);
  return out;
}

std::wstring Utf8ToWide(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const size_t length = DecodeUtf8At(text, i, &c);
    AppendWide(out, length ? c : kReplacementCharacter);
    // A failed decode writes one replacement character and skips one byte.
    i += length ? length : 1;
  }
  return out;
}

}  // namespace fileio
