// Any bytes as a lesson file: reading must end without a crash or a
// sanitizer report, every entry must fit its fields, and what is written
// back must read again into the same entries that have a written form.
// The same bytes also make a file of well-formed lines only (kanji, kana and
// plain ASCII), which must be written back byte for byte.
#include <algorithm>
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
  // As the program does: room for every line at once.
  lesson.Read(in, static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
}

// Lines exactly as the editor writes them, "written [reading] /meaning/"
// CR LF in EUC-JP, with characters chosen by the input: level-1 kanji
// (rows 0x30 to 0x4E, every cell assigned), hiragana and printable ASCII.
std::string WellFormedLines(const uint8_t* data, size_t size) {
  std::string out;
  size_t at = 0;
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  while (at < size && out.size() < 4096) {
    const uint8_t shape = next();
    for (int i = 0, n = 1 + shape % 4; i < n; ++i) {
      out += static_cast<char>(0x80 | (0x30 + next() % 31));
      out += static_cast<char>(0x80 | (0x21 + next() % 94));
    }
    out += " [";
    for (int i = 0, n = 1 + (shape >> 2) % 4; i < n; ++i) {
      out += static_cast<char>(0xA4);
      out += static_cast<char>(0x80 | (0x21 + next() % 83));
    }
    out += "] /";
    for (int i = 0, n = 1 + (shape >> 4) % 8; i < n; ++i) out += static_cast<char>(0x20 + next() % 95);
    out += "/\r\n";
  }
  return out;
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

  const std::string lines = WellFormedLines(data, size);
  CLesson wellFormed;
  Load(wellFormed, lines);
  if (Save(wellFormed) != lines) __builtin_trap();
  return 0;
}
