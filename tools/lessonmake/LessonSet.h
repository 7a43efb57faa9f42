#pragma once
// The lessons that come with the product: one per school grade of kanji and
// one per grade of common words, each as the bytes of its file.

#include <map>
#include <string>
#include <vector>

#include "tools/lessonmake/Edict.h"
#include "tools/lessonmake/Kanjidic.h"

namespace lessonmake {

// File name -> contents, with an entry count per file.
struct LessonFiles {
  std::map<std::string, std::string> contents;
  std::map<std::string, int> entries;
  void Add(const std::string& name, const std::string& line);
};

// "grade1.kf" to "grade6.kf" and "secondary.kf" (grade 8), in KANJIDIC's order.
LessonFiles MakeKanjiLessons(const std::vector<KanjiRecord>& kanji);

// "words-grade1.kf" to "words-grade6.kf": the common words whose kanji are all
// taught by grade 6, each in the grade of its highest-grade kanji, in EDICT's
// order. Words without kanji, or with characters the lesson format cannot
// hold, are left out.
LessonFiles MakeWordLessons(const std::vector<KanjiRecord>& kanji, const std::vector<EdictWord>& words);

// "kana.kf": the 71 hiragana of the syllabary (46 plain, 25 with voicing
// marks) and their katakana, in JIS order; each card reads as its
// counterpart in the other script and means its romanisation
// ("hiragana ka"). Small and obsolete kana are left out.
LessonFiles MakeKanaLesson();

}  // namespace lessonmake
