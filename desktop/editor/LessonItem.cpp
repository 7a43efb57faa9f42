#include "desktop/editor/LessonItem.h"

void CLessonField::Assign(std::u16string_view text) {
  if (text.size() > kMostFieldUnits) text = text.substr(0, kMostFieldUnits);
  // A new string of exactly the text's size: a lesson holds hundreds of
  // thousands of fields, and `text` may point into this one.
  m_text = std::u16string(text);
}
