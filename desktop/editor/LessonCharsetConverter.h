#pragma once
// The platform part of CLessonCharset: one conversion of a lesson's
// double-byte set (for JIS lessons, EUC-JP) in each direction.

#include <cstddef>

#include "desktop/editor/LessonCharset.h"

class CLessonCharset::Converter {
 public:
  explicit Converter(LessonEncoding encoding);
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The bytes the converter gives `c`; false when it has none or gives
  // other than two bytes.
  bool Encode(char32_t c, unsigned char bytes[2]);
  // The one character of `count` bytes; 0 when they convert to none or to more.
  char32_t Decode(const unsigned char* bytes, size_t count);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
