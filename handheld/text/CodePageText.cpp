#include "handheld/text/CodePageText.h"

namespace {

// How many code units make the character at `i`: two for a surrogate pair.
size_t CharacterUnits(std::wstring_view text, size_t i) {
  const bool pair = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]);
  return pair ? 2 : 1;
}

int ConvertedSize(std::wstring_view part, UINT codePage) {
  return WideCharToMultiByte(codePage, 0, part.data(), static_cast<int>(part.size()), nullptr, 0, nullptr, nullptr);
}

}  // namespace

std::string WideToCodePage(std::wstring_view text, UINT codePage, size_t maxBytes) {
  // Character by character, so that the cut falls between two characters.
  size_t units = 0, bytes = 0;
  while (units < text.size()) {
    const size_t n = CharacterUnits(text, units);
    const int size = ConvertedSize(text.substr(units, n), codePage);
    if (size <= 0 || bytes + static_cast<size_t>(size) > maxBytes) break;
    bytes += static_cast<size_t>(size);
    units += n;
  }
  std::string out(bytes, '\0');
  if (bytes > 0)
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(units), out.data(), static_cast<int>(bytes), nullptr,
                        nullptr);
  return out;
}
