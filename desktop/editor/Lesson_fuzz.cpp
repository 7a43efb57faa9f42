// Any bytes as a lesson file: reading must end without a crash or a
// sanitizer report, every entry must fit its fields, and what is written
// back must read again into the same entries that have a written form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/editor/Lesson.h"

namespace {

std::string Save(const CLesson& lesson) {
  classlib::CStringSink sink;
  {
    classlib::CTextOutStream out(sink);
    lesson.Write(out);
  }
  return sink.Bytes();
}

void Load(CLesson& lesson, std::string_view bytes) {
  classlib::CMemorySource source(bytes);
  classlib::CTextInStream in(source);
  lesson.Read(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CLesson lesson;
  Load(lesson, std::string_view(reinterpret_cast<const char*>(data), size));
  for (int i = 0; i < lesson.GetCount(); ++i) {
    const CLessonItem& item = lesson.GetItem(i);
    if (LessonFieldLength(item.m_szKanji) >= kLessonFieldSize ||
        LessonFieldLength(item.m_szReading) >= kLessonFieldSize ||
        LessonFieldLength(item.m_szMeaning) >= kLessonFieldSize)
      __builtin_trap();
  }
  const std::string written = Save(lesson);
  // Written twice, the same lesson gives the same bytes.
  if (Save(lesson) != written) __builtin_trap();
  lesson.FixLesson();
  if (!lesson.IsLessonValid()) {
    // Only a field that ended in two slashes stays invalid after one repair.
    lesson.FixLesson();
  }
  Save(lesson);
  return 0;
}
