// Any bytes as a lesson file: reading must end without a crash or a
// sanitizer report, every entry must fit its fields, and once repaired
// every valid entry written back must read again as it was written.
// The same bytes also make a file of well-formed lines only (kanji, kana and
// plain ASCII), which must be written back byte for byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/editor/Lesson.h"

namespace {

// The streams' buffer size comes from the input, so that lines and CR LF
// pairs fall across buffer edges (the program's buffers are 64 KB).
std::string Save(const CLesson& lesson, size_t chunk) {
  classlib::CStringSink sink;
  {
    classlib::CTextOutStream out(sink, chunk);
    lesson.Write(out);
  }
  return sink.Bytes();
}

// A lesson of at most kMostLines lines: the line code is the same for every
// line, so hundreds of them per input would only slow the fuzzer down.
constexpr int kMostLines = 16;
// Well-formed lines vary only in their characters: fewer of them will do.
constexpr int kMostWellFormedLines = 8;

std::string_view FirstLines(std::string_view bytes) {
  size_t end = 0;
  for (int line = 0; line < kMostLines && end < bytes.size(); ++line) {
    const size_t feed = bytes.find('\n', end);
    end = feed == std::string_view::npos ? bytes.size() : feed + 1;
  }
  return bytes.substr(0, end);
}

void Load(CLesson& lesson, std::string_view bytes, size_t chunk) {
  classlib::CMemorySource source(bytes);
  classlib::CTextInStream in(source, chunk);
  if (!lesson.Read(in)) __builtin_trap();
}

// Lines exactly as the editor writes them, "written [reading] /meaning/"
// CR LF in EUC-JP, with characters chosen by the input: level-1 kanji
// (rows 0x30 to 0x4E, every cell assigned), hiragana and printable ASCII.
std::string WellFormedLines(const uint8_t* data, size_t size) {
  std::string out;
  size_t at = 0;
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  for (int lines = 0; at < size && lines < kMostWellFormedLines; ++lines) {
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

// A valid entry is never lost without a word: written and read again, it
// reads back as AsWritten says, and a line it makes that reads as no entry
// (possible only where the author was told before saving) is reported.
void CheckValidEntriesReadBack(const CLesson& lesson, size_t chunk) {
  CLesson valid;
  for (int i = 0; i < lesson.GetCount(); ++i) {
    const CLessonItem& item = lesson.GetItem(i);
    if (!item.m_szKanji.IsEmpty() && CLesson::IsItemValid(item)) valid.InsertItem(valid.GetCount(), item);
  }
  const std::vector<int> changed = valid.ItemsChangedByWriting();
  CLesson again;
  Load(again, Save(valid, chunk), chunk);
  int next = 0;
  int leftOut = 0;
  for (int i = 0; i < valid.GetCount(); ++i) {
    const CLessonItem written = valid.AsWritten(valid.GetItem(i));
    const bool named = std::find(changed.begin(), changed.end(), i) != changed.end();
    if (named == (written == valid.GetItem(i))) __builtin_trap();
    if (written.m_szKanji.IsEmpty()) {
      ++leftOut;
    } else if (next >= again.GetCount() || !(again.GetItem(next++) == written)) {
      __builtin_trap();
    }
  }
  if (next != again.GetCount() || again.SkippedLines() != leftOut) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t chunk = 2 + size_t{data[size - 1]} * 16;
  CLesson lesson;
  Load(lesson, FirstLines(std::string_view(reinterpret_cast<const char*>(data), size)), chunk);
  for (int i = 0; i < lesson.GetCount(); ++i) {
    const CLessonItem& item = lesson.GetItem(i);
    if (item.m_szKanji.Length() > kMostFieldUnits || item.m_szReading.Length() > kMostFieldUnits ||
        item.m_szMeaning.Length() > kMostFieldUnits)
      __builtin_trap();
  }
  const std::string written = Save(lesson, chunk);
  // Written again through buffers of another size, the same lesson gives the same bytes.
  if (Save(lesson, chunk + 1) != written) __builtin_trap();
  lesson.FixLesson();
  if (!lesson.IsLessonValid()) {
    // Only a field that ended in two slashes stays invalid after one repair.
    lesson.FixLesson();
  }
  CheckValidEntriesReadBack(lesson, chunk);

  const std::string lines = WellFormedLines(data, size);
  CLesson wellFormed;
  Load(wellFormed, lines, chunk);
  if (Save(wellFormed, chunk) != lines) __builtin_trap();
  return 0;
}
