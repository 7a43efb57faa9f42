/*
 * Holds the fixed catalogue of lesson sets, each with its .ini name, title, description, lesson
 * files and, for some rows, a language. The code maps between a row index and its files and text.
 * ChooseLessonSets turns a comma-separated list of .ini names into per-row flags for
 * InstallFlashcards. SetSizeInFolder and SetCaption together give a set's title with its size on
 * disk. MakeSetIni writes the installation description that the application manager reads for one
 * row.
 */
#include "desktop/installer/LessonSetCatalogue.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace installer {

namespace {

// The row order here is the order in which sets are handed over and the index that the flag arrays
// use.
const LessonSetRow kCatalogue[kLessonSetCount] = {
    {"grade1.ini", "Kanji: Grade 1", "The kanji taught in the first school year, with readings and meanings.",
     {"grade1.kf"}},
    {"grade2.ini", "Kanji: Grade 2", "The kanji taught in the second school year, with readings and meanings.",
     {"grade2.kf"}},
    {"grade3.ini", "Kanji: Grade 3", "The kanji taught in the third school year, with readings and meanings.",
     {"grade3.kf"}},
    {"grade4.ini", "Kanji: Grade 4", "The kanji taught in the fourth school year, with readings and meanings.",
     {"grade4.kf"}},
    {"grade5.ini", "Kanji: Grade 5", "The kanji taught in the fifth school year, with readings and meanings.",
     {"grade5.kf"}},
    {"grade6.ini", "Kanji: Grade 6", "The kanji taught in the sixth school year, with readings and meanings.",
     {"grade6.kf"}},
    {"kana.ini", "Hiragana and Katakana", "The 71 hiragana and their katakana, each with its romanisation.",
     {"kana.kf"}},
    {"secondary.ini", "Kanji: Secondary School", "The common-use kanji taught after the sixth school year.",
     {"secondary.kf"}},
    {"words-grade1.ini", "Words: Grade 1", "Common words written with the kanji of grade 1.",
     {"words-grade1.kf"}},
    {"words-grade2.ini", "Words: Grade 2", "Common words written with the kanji of grades 1 and 2.",
     {"words-grade2.kf"}},
    {"words-grade3.ini", "Words: Grade 3", "Common words written with the kanji of grades 1 to 3.",
     {"words-grade3.kf"}},
    {"words-grade4.ini", "Words: Grade 4", "Common words written with the kanji of grades 1 to 4.",
     {"words-grade4.kf"}},
    {"words-grade5.ini", "Words: Grade 5", "Common words written with the kanji of grades 1 to 5.",
     {"words-grade5.kf"}},
    {"words-grade6.ini", "Words: Grade 6", "Common words written with the kanji of grades 1 to 6.",
     {"words-grade6.kf"}},
    {"hans-chars.ini", "Hanzi: 3,500 Common",
     "The 3,500 most common simplified Chinese characters in seven lessons, with pinyin and meanings.",
     {"hans-chars1.gb", "hans-chars2.gb", "hans-chars3.gb", "hans-chars4.gb", "hans-chars5.gb", "hans-chars6.gb",
      "hans-chars7.gb"},
     SetLanguage::kChineseSimplified},
    {"hans-words.ini", "Words: Common Hanzi",
     "Chinese words written with the 3,500 common simplified characters, with pinyin and meanings.",
     {"hans-words1.gb", "hans-words2.gb", "hans-words3.gb", "hans-words4.gb", "hans-words5.gb", "hans-words6.gb",
      "hans-words7.gb"},
     SetLanguage::kChineseSimplified},
    {"hant-chars.ini", "Hanzi: Grades 1 to 6 and More",
     "Traditional Chinese characters by school grade and the common ones beyond, with zhuyin and meanings.",
     {"hant-grade1.b5", "hant-grade2.b5", "hant-grade3.b5", "hant-grade4.b5", "hant-grade5.b5", "hant-grade6.b5",
      "hant-common.b5"},
     SetLanguage::kChineseTraditional},
    {"hant-words.ini", "Words: Grades 1 to 6",
     "Chinese words in traditional characters by school grade, with zhuyin and meanings.",
     {"hant-words1.b5", "hant-words2.b5", "hant-words3.b5", "hant-words4.b5", "hant-words5.b5", "hant-words6.b5"},
     SetLanguage::kChineseTraditional},
    {"hanja.ini", "Hanja: 1,800 for Schools",
     "The 1,800 hanja of Korea's education list in nine lessons, with hangul readings and meanings.",
     {"hanja1.euk", "hanja2.euk", "hanja3.euk", "hanja4.euk", "hanja5.euk", "hanja6.euk", "hanja7.euk",
      "hanja8.euk", "hanja9.euk"},
     SetLanguage::kKorean},
};

// Only spaces and tabs are stripped; a name that is all blanks becomes empty.
std::wstring Trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// Catalogue names are ASCII; so is the case that is ignored.
bool SameName(const std::wstring& name, const char* iniFile) {
  size_t i = 0;
  for (; i < name.size() && iniFile[i]; ++i) {
    // Both sides are folded to lower case in ASCII only; a wide character above 255 can never
    // equal a catalogue byte, so it never matches.
    const wchar_t a = name[i] >= L'A' && name[i] <= L'Z' ? name[i] - L'A' + L'a' : name[i];
    const char b = iniFile[i] >= 'A' && iniFile[i] <= 'Z' ? char(iniFile[i] - 'A' + 'a') : iniFile[i];
    if (a != static_cast<unsigned char>(b)) return false;
  }
  // Both names must end at the same point, so "kana.in" does not match "kana.ini", while
  // "KANA.INI" does.
  return i == name.size() && !iniFile[i];
}

int FindRow(const std::wstring& iniFile) {
  for (int row = 0; row < kLessonSetCount; ++row)
    if (SameName(iniFile, kCatalogue[row].iniFile)) return row;
  // The first matching row is returned; a name that matches none gives -1.
  return -1;
}

}  // namespace

// The row must lie in 0 to kLessonSetCount - 1; the index is not checked here.
const LessonSetRow& LessonSetAt(int row) { return kCatalogue[row]; }

long long SetSizeInFolder(const LessonSetRow& row, const std::wstring& folder) {
  long long total = 0;
  for (const char* lesson : row.lessons) {
    std::error_code error;
    // The folder is joined to the name as it is, so it must end in a backslash.
    const std::filesystem::path path = folder + std::wstring(lesson, lesson + std::strlen(lesson));
    const auto size = std::filesystem::file_size(path, error);
    // If any one lesson is missing or unreadable, the whole set reads as -1, which SetCaption
    // shows as the bare title.
    if (error) return -1;
    total += static_cast<long long>(size);
  }
  return total;
}

std::wstring SetCaption(const LessonSetRow& row, long long bytes) {
  std::wstring caption(row.title, row.title + std::strlen(row.title));
  if (bytes < 0) return caption;
  // Kilobytes, rounded up, so that a small set never reads "0 KB".
  return caption + L" (" + std::to_wstring((bytes + 1023) / 1024) + L" KB)";
}

int ChooseLessonSets(const std::wstring& list, int* flags, std::wstring* unknown) {
  // The flags and unknown are reset even when the list is empty, so no old choice survives.
  for (int row = 0; row < kLessonSetCount; ++row) flags[row] = 0;
  unknown->clear();
  int chosen = 0;
  // Using <= takes the piece after the last comma too. For "kana.ini, GRADE1.INI,,kana.ini,x.ini",
  // rows 6 and 0 are flagged, the empty piece and the second kana.ini add nothing, 2 is returned
  // and unknown is "x.ini".
  for (size_t start = 0; start <= list.size();) {
    size_t comma = list.find(L',', start);
    if (comma == std::wstring::npos) comma = list.size();
    const std::wstring name = Trimmed(list.substr(start, comma - start));
    start = comma + 1;
    if (name.empty()) continue;
    const int row = FindRow(name);
    if (row < 0) {
      *unknown += (unknown->empty() ? L"" : L", ") + name;
    } else if (!flags[row]) {
      flags[row] = 1;
      ++chosen;
    }
  }
  // This counts distinct known sets, so 0 with an empty unknown means the list named nothing at
  // all.
  return chosen;
}

std::string MakeSetIni(const LessonSetRow& row) {
  std::string files;
  for (const char* lesson : row.lessons) files += (files.empty() ? "" : ",") + std::string(lesson);
  // Component names the section that follows, so the title appears twice; lines end in CRLF and
  // the lesson files are joined with commas and no spaces.
  return std::string("[CEAppManager]\r\n") +
         "Version = 1.0\r\n"
         "Component = " + row.title + "\r\n"
         "\r\n"
         "[" + row.title + "]\r\n"
         "Description = " + row.description + "\r\n"
         "LessonFiles = " + files + "\r\n";
}

}  // namespace installer
