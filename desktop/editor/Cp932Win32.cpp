// Code page 932 through MultiByteToWideChar and WideCharToMultiByte.
#include <windows.h>

#include "desktop/editor/Cp932.h"

namespace {

// No best fit: a character without a form becomes the default character, not a look-alike.
constexpr DWORD kFlags = WC_NO_BEST_FIT_CHARS;

// Converts `text` into `out` (room for two bytes per unit); false when a character had no form.
bool ConvertAll(std::u16string_view text, std::string& out) {
  out.resize(2 * text.size());
  BOOL usedDefault = FALSE;
  int count = WideCharToMultiByte(932, kFlags, reinterpret_cast<const wchar_t*>(text.data()),
                                  static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()), nullptr,
                                  &usedDefault);
  out.resize(count > 0 ? static_cast<size_t>(count) : 0);
  return count > 0 && !usedDefault;
}

class CWin32Cp932 : public CCp932 {
 public:
  void ToUtf16(std::string_view bytes, std::u16string& out) const override {
    // Every byte gives at most one unit.
    out.resize(bytes.size());
    int count = 0;
    if (!bytes.empty()) {
      count = MultiByteToWideChar(932, MB_PRECOMPOSED, bytes.data(), static_cast<int>(bytes.size()),
                                  reinterpret_cast<wchar_t*>(out.data()), static_cast<int>(out.size()));
    }
    out.resize(count > 0 ? static_cast<size_t>(count) : 0);
  }

  size_t FromUtf16(std::u16string_view text, std::string_view defaultChar, std::string& out) const override {
    out.clear();
    if (text.empty() || ConvertAll(text, out)) return 0;
    // Some character has no form: convert one character at a time to put in the default.
    out.clear();
    size_t replaced = 0;
    std::string one;
    for (size_t at = 0; at < text.size();) {
      size_t units = CharacterUnits(text, at);
      if (ConvertAll(text.substr(at, units), one)) {
        out += one;
      } else {
        out += defaultChar;
        ++replaced;
      }
      at += units;
    }
    return replaced;
  }
};

}  // namespace

const CCp932& PlatformCp932() {
  static const CWin32Cp932 converter;
  return converter;
}
