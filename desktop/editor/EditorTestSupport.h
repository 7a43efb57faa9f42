#pragma once
// Lesson fixtures of Deckwright's tests, made in code: entries, lesson lines
// as the editor writes them, an entry or a lesson told back as text, and the
// folder of the made lessons. Portable: the core tests use it natively too.

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "desktop/editor/Lesson.h"
#include "platform/fileio/WideText.h"

namespace editortest {

// One lesson line, its fields already in the file's bytes, with its CR LF.
inline std::string Line(const std::string& written, const std::string& reading, const std::string& meaning) {
  return written + " [" + reading + "] /" + meaning + "/\r\n";
}

inline CLessonItem Item(std::u16string_view written, std::u16string_view reading, std::u16string_view meaning) {
  CLessonItem item;
  item.m_szKanji.Assign(written);
  item.m_szReading.Assign(reading);
  item.m_szMeaning.Assign(meaning);
  return item;
}

// Appends the entries to the lesson, in order.
inline void AddItems(CLesson& lesson, std::initializer_list<CLessonItem> items) {
  for (const CLessonItem& item : items) lesson.InsertItem(lesson.GetCount(), item);
}

// "written|reading|meaning" of one entry.
inline std::u16string Describe(const CLessonItem& item) {
  return std::u16string(item.m_szKanji) + u"|" + std::u16string(item.m_szReading) + u"|" +
         std::u16string(item.m_szMeaning);
}

// Every entry described, "," between entries.
inline std::u16string Describe(const CLesson& lesson) {
  std::u16string out;
  for (int i = 0; i < lesson.GetCount(); ++i) {
    if (i) out += u",";
    out += Describe(lesson.GetItem(i));
  }
  return out;
}

// The folder the build makes the real lessons into (BM_DATA_DIR), empty when
// the run names none.
inline std::wstring DataFolder() {
  const char* folder = std::getenv("BM_DATA_DIR");
  return folder ? fileio::Utf8ToWide(folder) : std::wstring();
}

}  // namespace editortest
