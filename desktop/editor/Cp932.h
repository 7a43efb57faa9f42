#pragma once
// Code page 932 (the Windows form of Shift-JIS) to and from UTF-16. The
// programs use Win32's own conversion; the native build uses iconv's CP932.

#include <cstddef>

class CCp932 {
 public:
  virtual ~CCp932() = default;
  // Converts `size` bytes into at most outSize - 1 units plus a NUL and
  // returns the number of units. Bytes that cannot be decoded become the
  // conversion's default character.
  virtual size_t ToUtf16(const char* bytes, size_t size, char16_t* out, size_t outSize) const = 0;
  // Converts `length` units into at most outSize bytes (no NUL added) and
  // returns the number of bytes; a character without a form becomes '?'.
  // The output may end inside a two-byte character when it is cut short.
  virtual size_t FromUtf16(const char16_t* text, size_t length, char* out, size_t outSize) const = 0;
};

// The conversion of the platform the program runs on; lives as long as the program.
const CCp932& PlatformCp932();
