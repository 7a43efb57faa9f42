#pragma once
// One lesson entry as the editor holds it: three UTF-16 fields of at most
// kMostFieldUnits code units each, every field taking only the room its
// text needs. Entries are copied whole, by value.

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kMostFieldUnits = 1023;

class CLessonField {
 public:
  CLessonField() = default;
  CLessonField(std::u16string_view text) { Assign(text); }  // NOLINT: a field is its text

  // Keeps at most kMostFieldUnits units of `text`.
  void Assign(std::u16string_view text);
  void Clear() { std::u16string().swap(m_text); }

  size_t Length() const { return m_text.size(); }
  bool IsEmpty() const { return m_text.empty(); }
  const char16_t* c_str() const { return m_text.c_str(); }
  std::u16string_view View() const { return m_text; }
  operator std::u16string_view() const { return m_text; }  // NOLINT
  bool operator==(const CLessonField& other) const { return m_text == other.m_text; }

  // Units may be replaced in place; the length only shrinks through DropLast.
  char16_t* begin() { return m_text.data(); }
  char16_t* end() { return m_text.data() + m_text.size(); }
  const char16_t* begin() const { return m_text.data(); }
  const char16_t* end() const { return m_text.data() + m_text.size(); }
  char16_t Last() const { return m_text.empty() ? 0 : m_text.back(); }
  void DropLast() { m_text.pop_back(); }

 private:
  std::u16string m_text;
};

struct CLessonItem {
  CLessonField m_szKanji;    // written form
  CLessonField m_szMeaning;  // meaning (Latin-1 text)
  CLessonField m_szReading;  // reading (kana)

  void ClearItem() {
    m_szKanji.Clear();
    m_szMeaning.Clear();
    m_szReading.Clear();
  }
  bool operator==(const CLessonItem& other) const {
    return m_szKanji == other.m_szKanji && m_szMeaning == other.m_szMeaning && m_szReading == other.m_szReading;
  }
};
