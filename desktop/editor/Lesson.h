#pragma once
// The lesson the editor holds: an ordered list of entries read from and
// written to a lesson file (EUC-JP lines "written [reading] /meaning/"),
// with the character-class checks and repairs offered before saving.

#include <string>
#include <utility>
#include <vector>

#include "desktop/editor/Cp932.h"
#include "desktop/editor/LessonItem.h"
#include "desktop/editor/LessonLine.h"
#include "platform/classlib/GrowArray.h"
#include "platform/classlib/TextStream.h"

class CLesson {
 public:
  // The conversion is the platform's unless a test hands in another.
  explicit CLesson(const CCp932& cp932 = PlatformCp932()) : m_cp932(cp932) {}
  virtual ~CLesson() = default;

  void Clear() { m_aItems.RemoveAll(); }
  // Exchanges the entries of two lessons.
  void Swap(CLesson& other) {
    m_aItems.Swap(other.m_aItems);
    std::swap(m_nSkipped, other.m_nSkipped);
    std::swap(m_nLongLines, other.m_nLongLines);
  }
  int GetCount() const { return m_aItems.GetSize(); }
  // Raises classlib::CInvalidArgError for an index outside [0, count).
  CLessonItem& GetItem(int index) { return m_aItems.GetAt(index); }
  const CLessonItem& GetItem(int index) const { return m_aItems.GetAt(index); }
  // Inserts a copy before `index`; index == count appends.
  void InsertItem(int index, const CLessonItem& item) { m_aItems.InsertAt(index, item); }
  void RemoveItem(int index) { m_aItems.RemoveAt(index); }

  bool IsItemValid(int index) const;
  void FixItem(int index);
  bool IsLessonValid() const;
  void FixLesson();

  // Empties the lesson, then appends one entry per usable line, to the end
  // of the stream. Every line that Write makes is read; a line no entry
  // could have made is left out, and lines that give no entry are counted
  // so the user can be told. Returns false, the lesson empty, when there
  // was not memory enough for all of it.
  bool Read(classlib::CTextInStream& in);
  int SkippedLines() const { return m_nSkipped; }  // non-empty lines left out, long ones included
  int SkippedLongLines() const { return m_nLongLines; }
  // Writes one line per entry with a written form; returns the lines written.
  int Write(classlib::CTextOutStream& out) const;

  // An entry as it reads back once written: a character that a lesson file
  // cannot hold comes back as the geta mark in the written form and the
  // reading and as '?' in the meaning. All fields are empty when its line
  // would not read as an entry.
  CLessonItem AsWritten(const CLessonItem& item) const;
  // The entries with a written form that do not read back as they are, in order.
  std::vector<int> ItemsChangedByWriting() const;

  static bool IsItemValid(const CLessonItem& item);
  static void FixItem(CLessonItem& item);

 private:
  // Splits one decoded line into the fields of `item`.
  static SavedLineKind SplitLine(std::u16string_view line, CLessonItem& item);
  // EUC-JP bytes, converted in place, to the line they read as.
  void DecodeLine(char* bytes, size_t size, std::u16string& line) const;
  // The EUC-JP bytes that Write stores for a field, and for a whole entry without its line end.
  void EncodeField(const CLessonField& field, std::string_view defaultChar, std::string& bytes) const;
  void EncodeLine(const CLessonItem& item, std::string& line) const;

  const CCp932& m_cp932;
  classlib::CGrowArray<CLessonItem> m_aItems;
  int m_nSkipped = 0;
  int m_nLongLines = 0;
};
