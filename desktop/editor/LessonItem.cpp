#include "desktop/editor/LessonItem.h"

#include <algorithm>
#include <cstring>

void SetLessonField(char16_t (&field)[kLessonFieldSize], const char16_t* text, size_t length) {
  length = std::min(length, kLessonFieldSize - 1);
  std::memcpy(field, text, length * sizeof(char16_t));
  field[length] = 0;
}

size_t LessonFieldLength(const char16_t* field) {
  size_t length = 0;
  while (length < kLessonFieldSize && field[length] != 0) ++length;
  return length;
}
