// Code page 932 through MultiByteToWideChar and WideCharToMultiByte.
#include <windows.h>

#include <algorithm>
#include <string>

#include "desktop/editor/Cp932.h"

namespace {

class CWin32Cp932 : public CCp932 {
 public:
  size_t ToUtf16(const char* bytes, size_t size, char16_t* out, size_t outSize) const override {
    if (outSize == 0) return 0;
    int count = 0;
    if (size > 0) {
      count = MultiByteToWideChar(932, MB_PRECOMPOSED, bytes, static_cast<int>(size), reinterpret_cast<wchar_t*>(out),
                                  static_cast<int>(outSize - 1));
      if (count == 0) count = Truncated(bytes, size, out, outSize);
    }
    out[count] = 0;
    return static_cast<size_t>(count);
  }

  size_t FromUtf16(const char16_t* text, size_t length, char* out, size_t outSize) const override {
    if (length == 0 || outSize == 0) return 0;
    // No best fit: a character without a form becomes the default character, not a look-alike.
    int count = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text),
                                    static_cast<int>(length), out, static_cast<int>(outSize), nullptr, nullptr);
    if (count > 0) return static_cast<size_t>(count);
    // Too long for the buffer: convert all of it and keep the first outSize bytes.
    int needed = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text),
                                     static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return 0;
    std::string whole(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text), static_cast<int>(length),
                        whole.data(), needed, nullptr, nullptr);
    size_t count2 = std::min(whole.size(), outSize);
    whole.copy(out, count2);
    return count2;
  }

 private:
  // The text does not fit `out`: convert it whole and keep what fits.
  static int Truncated(const char* bytes, size_t size, char16_t* out, size_t outSize) {
    int needed = MultiByteToWideChar(932, MB_PRECOMPOSED, bytes, static_cast<int>(size), nullptr, 0);
    if (needed <= 0) return 0;
    std::wstring whole(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(932, MB_PRECOMPOSED, bytes, static_cast<int>(size), whole.data(), needed);
    size_t count = std::min(whole.size(), outSize - 1);
    whole.copy(reinterpret_cast<wchar_t*>(out), count);
    return static_cast<int>(count);
  }
};

}  // namespace

const CCp932& PlatformCp932() {
  static const CWin32Cp932 converter;
  return converter;
}
