#include "desktop/editor/Lesson.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "desktop/editor/EucShiftJis.h"

namespace {

constexpr char16_t kFullwidthSolidus = 0xFF0F;
constexpr char16_t kFullwidthQuestion = 0xFF1F;

// What a character without an EUC-JP form becomes: in the written form and
// the reading the geta mark (Shift-JIS 0x81 0xAC), which the study program
// also shows for a character its fonts lack; in the meaning a '?'.
constexpr std::string_view kGetaMark = "\x81\xAC";
constexpr std::string_view kQuestionMark = "?";

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Shift-JIS lead bytes from 0xF0 (user-defined and IBM extension characters)
// have no EUC-JP form: the pair conversion would turn them into control bytes.
void ReplacePairsWithoutEucForm(std::string& sjis, std::string_view defaultChar) {
  if (std::none_of(sjis.begin(), sjis.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xF0; })) return;
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    unsigned char c = static_cast<unsigned char>(sjis[i]);
    size_t width = IsShiftJisLead(c) && i + 1 < sjis.size() ? 2 : 1;
    if (width == 2 && c >= 0xF0) {
      out += defaultChar;
    } else {
      out.append(sjis, i, width);
    }
    i += width;
  }
  sjis.swap(out);
}

void DropTrailingSlash(CLessonField& field) {
  if (field.Last() == '/') field.DropLast();
}

bool IsKanjiValid(const CLessonField& field) {
  return std::none_of(field.begin(), field.end(), [](char16_t c) { return c < 0x100; });
}

bool IsReadingValid(const CLessonField& field) {
  bool classes = std::none_of(field.begin(), field.end(),
                              [](char16_t c) { return c == kFullwidthSolidus || (c < 0x100 && c != '/'); });
  return classes && field.Last() != '/';
}

bool IsMeaningValid(const CLessonField& field) {
  bool classes = std::none_of(field.begin(), field.end(), [](char16_t c) { return c != '\t' && (c < 0x20 || c > 0xFF); });
  return classes && field.Last() != '/';
}

}  // namespace

bool CLesson::IsItemValid(const CLessonItem& item) {
  return IsKanjiValid(item.m_szKanji) && IsReadingValid(item.m_szReading) && IsMeaningValid(item.m_szMeaning);
}

void CLesson::FixItem(CLessonItem& item) {
  for (char16_t& c : item.m_szKanji) {
    if (c < 0x100) c = kFullwidthQuestion;
  }
  for (char16_t& c : item.m_szReading) {
    if (c == kFullwidthSolidus) {
      c = '/';
    } else if (c < 0x100 && c != '/') {
      c = kFullwidthQuestion;
    }
  }
  DropTrailingSlash(item.m_szReading);
  for (char16_t& c : item.m_szMeaning) {
    if (c == kFullwidthSolidus) {
      c = '/';
    } else if (c > 0xFF || (c < 0x20 && c != '\t')) {
      c = '?';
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

SavedLineKind CLesson::SplitLine(std::u16string_view line, CLessonItem& item) {
  SavedLineFields fields;
  const SavedLineKind kind = CLessonLine::SplitSaved(line, &fields);
  if (kind != SavedLineKind::kEntry) return kind;
  item.m_szKanji.Assign(fields.written);
  item.m_szReading.Assign(fields.reading);
  item.m_szMeaning.Assign(fields.meaning);
  return kind;
}

void CLesson::DecodeLine(char* bytes, size_t size, std::u16string& line) const {
  EucToShiftJis(reinterpret_cast<unsigned char*>(bytes), size);
  m_cp932.ToUtf16(std::string_view(bytes, size), line);
}

bool CLesson::Read(classlib::CTextInStream& in) {
  Clear();
  m_nSkipped = 0;
  m_nLongLines = 0;
  try {
    std::string bytes(CLessonLine::kMostSavedLineBytes + 1, '\0');
    std::u16string line;
    // A file ends by itself: empty lines, however many, are passed over to its end.
    while (!in.AtEnd()) {
      in.ReadLine(bytes.data(), bytes.size());
      if (in.Failed() && !in.AtEnd()) {
        // Longer than any line Write makes: its head alone would be a cut-off entry.
        ++m_nLongLines;
        ++m_nSkipped;
        in.Clear();
        in.SkipLine();
        continue;
      }
      size_t size = std::strlen(bytes.data());
      if (size == 0) continue;
      DecodeLine(bytes.data(), size, line);
      CLessonItem item;
      SavedLineKind kind = SplitLine(line, item);
      if (kind == SavedLineKind::kEntry) m_aItems.AddNew() = std::move(item);
      if (kind != SavedLineKind::kEntry) ++m_nSkipped;
      if (kind == SavedLineKind::kTooLong) ++m_nLongLines;
    }
  } catch (const std::bad_alloc&) {
    // Part of a lesson would lose the rest at the next save: none of it is kept.
    Clear();
    return false;
  }
  return true;
}

void CLesson::EncodeField(const CLessonField& field, std::string_view defaultChar, std::string& bytes) const {
  m_cp932.FromUtf16(field.View(), defaultChar, bytes);
  ReplacePairsWithoutEucForm(bytes, defaultChar);
  ShiftJisToEuc(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));  // a NUL ends the field
}

void CLesson::EncodeLine(const CLessonItem& item, std::string& line) const {
  std::string written, reading, meaning;
  EncodeField(item.m_szKanji, kGetaMark, written);
  EncodeField(item.m_szReading, kGetaMark, reading);
  EncodeField(item.m_szMeaning, kQuestionMark, meaning);
  CLessonLine::JoinSaved(written, reading, meaning, line);
}

int CLesson::Write(classlib::CTextOutStream& out) const {
  int lines = 0;
  std::string line;
  for (int i = 0; i < GetCount(); ++i) {
    const CLessonItem& item = GetItem(i);
    if (item.m_szKanji.IsEmpty()) continue;
    EncodeLine(item, line);
    out.Write(line);
    out.Write("\n");
    ++lines;
  }
  return lines;
}

CLessonItem CLesson::AsWritten(const CLessonItem& item) const {
  std::string bytes;
  EncodeLine(item, bytes);
  // Read as Read reads it: to its first line end.
  bytes.resize(std::min(bytes.size(), bytes.find('\n')));
  std::u16string line;
  DecodeLine(bytes.data(), bytes.size(), line);
  CLessonItem written;
  if (SplitLine(line, written) != SavedLineKind::kEntry) written.ClearItem();
  return written;
}

std::vector<int> CLesson::ItemsChangedByWriting() const {
  std::vector<int> changed;
  for (int i = 0; i < GetCount(); ++i) {
    const CLessonItem& item = GetItem(i);
    if (!item.m_szKanji.IsEmpty() && !(AsWritten(item) == item)) changed.push_back(i);
  }
  return changed;
}
