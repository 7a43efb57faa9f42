#pragma once
// One lesson entry as the editor holds it: three NUL-terminated UTF-16
// fields of fixed size, copied whole by value.

#include <cstddef>

constexpr size_t kLessonFieldSize = 1024;  // code units, the NUL included

struct CLessonItem {
  char16_t m_szKanji[kLessonFieldSize];    // written form
  char16_t m_szMeaning[kLessonFieldSize];  // meaning (Latin-1 text)
  char16_t m_szReading[kLessonFieldSize];  // reading (kana)

  void ClearItem() {
    m_szKanji[0] = 0;
    m_szMeaning[0] = 0;
    m_szReading[0] = 0;
  }
};

// Copies at most kLessonFieldSize - 1 units of `text` into `field`, NUL-terminated.
void SetLessonField(char16_t (&field)[kLessonFieldSize], const char16_t* text, size_t length);
size_t LessonFieldLength(const char16_t* field);
