#include "desktop/editor/Lesson.h"

#include <cstring>
#include <new>
#include <string_view>

#include "desktop/editor/EucShiftJis.h"

namespace {

constexpr size_t kLineBytes = 1024;   // a line read, its NUL included
constexpr size_t kFieldBytes = 1023;  // the most Shift-JIS bytes a field writes
constexpr int kMostEmptyReads = 10;   // the eleventh empty read in a row ends reading

constexpr char16_t kFullwidthSolidus = 0xFF0F;
constexpr char16_t kFullwidthQuestion = 0xFF1F;

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The longest start of `bytes` that fits `limit` without splitting a two-byte character.
size_t CutAtCharacter(const char* bytes, size_t size, size_t limit) {
  size_t i = 0;
  while (i < size) {
    size_t width = IsShiftJisLead(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return i < size ? i : size;
}

ptrdiff_t Find(const char16_t* line, size_t length, char16_t c, size_t from = 0) {
  for (size_t i = from; i < length; ++i) {
    if (line[i] == c) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

bool EndsWithSlash(const char16_t* field) {
  size_t length = LessonFieldLength(field);
  return length > 0 && field[length - 1] == '/';
}

void DropTrailingSlash(char16_t* field) {
  size_t length = LessonFieldLength(field);
  if (length > 0 && field[length - 1] == '/') field[length - 1] = 0;
}

bool IsKanjiValid(const char16_t* field) {
  for (const char16_t* p = field; *p; ++p) {
    if (*p < 0x100) return false;
  }
  return true;
}

bool IsReadingValid(const char16_t* field) {
  for (const char16_t* p = field; *p; ++p) {
    if (*p == kFullwidthSolidus || (*p < 0x100 && *p != '/')) return false;
  }
  return !EndsWithSlash(field);
}

bool IsMeaningValid(const char16_t* field) {
  for (const char16_t* p = field; *p; ++p) {
    if (*p != '\t' && (*p < 0x20 || *p > 0xFF)) return false;
  }
  return !EndsWithSlash(field);
}

}  // namespace

bool CLesson::IsItemValid(const CLessonItem& item) {
  return IsKanjiValid(item.m_szKanji) && IsReadingValid(item.m_szReading) && IsMeaningValid(item.m_szMeaning);
}

void CLesson::FixItem(CLessonItem& item) {
  for (char16_t* p = item.m_szKanji; *p; ++p) {
    if (*p < 0x100) *p = kFullwidthQuestion;
  }
  for (char16_t* p = item.m_szReading; *p; ++p) {
    if (*p == kFullwidthSolidus) {
      *p = '/';
    } else if (*p < 0x100 && *p != '/') {
      *p = kFullwidthQuestion;
    }
  }
  DropTrailingSlash(item.m_szReading);
  for (char16_t* p = item.m_szMeaning; *p; ++p) {
    if (*p == kFullwidthSolidus) {
      *p = '/';
    } else if (*p > 0xFF || (*p < 0x20 && *p != '\t')) {
      *p = '?';
    }
  }
  DropTrailingSlash(item.m_szMeaning);
}

bool CLesson::IsItemValid(int index) const { return IsItemValid(GetItem(index)); }

void CLesson::FixItem(int index) { FixItem(GetItem(index)); }

bool CLesson::IsLessonValid() const {
  for (int i = 0; i < GetCount(); ++i) {
    if (!IsItemValid(i)) return false;
  }
  return true;
}

void CLesson::FixLesson() {
  for (int i = 0; i < GetCount(); ++i) FixItem(i);
}

bool CLesson::AddLine(const char16_t* line, size_t length) {
  ptrdiff_t n = static_cast<ptrdiff_t>(length);
  ptrdiff_t sp = Find(line, length, ' ');
  ptrdiff_t lb = Find(line, length, '[');
  ptrdiff_t rb = Find(line, length, ']');
  if (sp < 0 || lb < 0 || lb + 1 >= n || rb < 0) return false;
  // A ']' before the '[' would give the reading a negative extent.
  if (rb < lb + 1) return false;
  ptrdiff_t s1 = Find(line, length, '/', static_cast<size_t>(rb));
  if (s1 < 0 || s1 + 1 >= n) return false;
  ptrdiff_t s2 = n - 1;
  while (s2 >= s1 + 2 && line[s2] != '/') --s2;
  if (s2 < s1 + 2) return false;

  CLessonItem& item = m_aItems.AddNew();
  SetLessonField(item.m_szKanji, line, static_cast<size_t>(sp));
  SetLessonField(item.m_szReading, line + lb + 1, static_cast<size_t>(rb - lb - 1));
  SetLessonField(item.m_szMeaning, line + s1 + 1, static_cast<size_t>(s2 - s1 - 1));
  return true;
}

void CLesson::Read(classlib::CTextInStream& in, int expectedLines) {
  Clear();
  m_nSkipped = 0;
  m_nLongLines = 0;
  try {
    // Entries are large; growing the array step by step would copy them over and over.
    m_aItems.Reserve(expectedLines);
  } catch (const std::bad_alloc&) {
  }
  int emptyReads = 0;
  char bytes[kLineBytes];
  char16_t line[kLineBytes];
  try {
    while (!in.AtEnd()) {
      in.ReadLine(bytes, sizeof bytes);
      if (in.Failed() && !in.AtEnd()) {
        // Its head alone would make a cut-off entry, and a failed stream would
        // end the reading and lose every later line: leave the line out whole.
        ++m_nLongLines;
        ++m_nSkipped;
        in.Clear();
        in.SkipLine();
        emptyReads = 0;
        continue;
      }
      if (bytes[0] == '\0') {
        if (++emptyReads > kMostEmptyReads) break;
      } else {
        emptyReads = 0;
      }
      bytes[kLineBytes - 1] = '\0';
      EucToShiftJis(reinterpret_cast<unsigned char*>(bytes), sizeof bytes);
      size_t length = m_cp932.ToUtf16(bytes, std::strlen(bytes), line, kLineBytes);
      if (!AddLine(line, length) && length > 0) ++m_nSkipped;
    }
  } catch (const classlib::CInvalidArgError&) {
    // The entries read so far stay.
  } catch (const std::bad_alloc&) {
  }
}

void CLesson::WriteField(classlib::CTextOutStream& out, const char16_t* field) const {
  // Every UTF-16 unit gives at most two bytes of code page 932.
  char bytes[2 * kLessonFieldSize + 2];
  size_t size = m_cp932.FromUtf16(field, LessonFieldLength(field), bytes, sizeof bytes - 1);
  size = CutAtCharacter(bytes, size, kFieldBytes);
  bytes[size] = '\0';
  ShiftJisToEuc(reinterpret_cast<unsigned char*>(bytes), kLineBytes);
  out.Write(std::string_view(bytes, std::strlen(bytes)));
}

int CLesson::Write(classlib::CTextOutStream& out) const {
  int lines = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const CLessonItem& item = GetItem(i);
    if (item.m_szKanji[0] == 0) continue;
    WriteField(out, item.m_szKanji);
    out.Write(" [");
    WriteField(out, item.m_szReading);
    out.Write("] /");
    WriteField(out, item.m_szMeaning);
    out.Write("/\n");
    ++lines;
  }
  return lines;
}
