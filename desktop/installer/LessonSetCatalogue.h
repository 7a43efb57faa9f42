#pragma once
// The lesson sets that Shelfload and Tidemark offer, one per check box, in
// check-box order (the dialog's CheckBoxOfRow). Each set has an
// installation description (.ini) for the application manager that names
// the lesson files it puts on the handheld. Portable: the build's data tools
// write the .ini files from the same rows.

#include <string>
#include <vector>

namespace installer {

constexpr int kLessonSetCount = 19;
// Rows 0 to 13 are Japanese; the Chinese and Korean sets follow.
constexpr int kJapaneseSetCount = 14;
// The set recommended to a beginner (check box 1008).
constexpr int kRecommendedRow = 6;

// The language a set teaches, as the dialog groups the sets.
enum class SetLanguage { kJapanese, kChineseSimplified, kChineseTraditional, kKorean };

struct LessonSetRow {
  const char* iniFile;      // bare file name of the set's .ini
  const char* title;        // caption of its check box; the .ini's component name
  const char* description;  // what the application manager shows for the set
  std::vector<const char*> lessons;  // lesson files the set installs
  SetLanguage language = SetLanguage::kJapanese;
};

// Row 0 to kLessonSetCount - 1; the table lives for the whole process.
const LessonSetRow& LessonSetAt(int row);

// The bytes of a set's lessons in `folder` (with a trailing separator, as
// the hand-off takes it); -1 when a lesson is missing there.
long long SetSizeInFolder(const LessonSetRow& row, const std::wstring& folder);

// A check box's caption: the title and, when the lessons are at hand, their
// size ("Kanji: Grade 1 (4 KB)").
std::wstring SetCaption(const LessonSetRow& row, long long bytes);

// A choice made without the dialog: the sets named in `list`, their .ini
// names separated by commas ("kana.ini,grade1.ini", without regard to case),
// as one flag per row in `flags` (kLessonSetCount of them). Names that are
// not in the catalogue are left out and listed in `unknown` (", "
// between). Returns the number of sets chosen.
int ChooseLessonSets(const std::wstring& list, int* flags, std::wstring* unknown);

// The .ini text of a set in the application manager's layout: a
// [CEAppManager] section with Version and Component, and the component's
// own section with its Description and LessonFiles (comma-separated). CR LF
// line ends.
std::string MakeSetIni(const LessonSetRow& row);

}  // namespace installer
