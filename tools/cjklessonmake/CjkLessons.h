#pragma once
// The lessons for Chinese and Korean learners, each file as the bytes the
// study program reads: simplified Chinese in GB 2312, traditional Chinese in
// Big5 and Korean hanja in KS X 1001 (EUC-KR).

#include <map>
#include <string>
#include <vector>

#include "tools/cjklessonmake/Cedict.h"
#include "tools/cjklessonmake/Unihan.h"
#include "tools/lessonmake/LessonSet.h"

namespace cjklessons {

// The Unihan fields the lessons are made from.
const std::vector<std::string>& UnihanFields();

struct Sources {
  const Unihan& unihan;
  const std::vector<CedictEntry>& cedict;
  const UnicodeData& unicode;
};

// Characters or words left out of a group of lessons, by reason.
struct LeftOut {
  int noCode = 0;     // a character the lesson's character set has not got
  int noReading = 0;  // no reading the set can write
  int noMeaning = 0;  // no English meaning left once cleaned
  int repeated = 0;   // the same written form as a card before it
  friend bool operator==(const LeftOut&, const LeftOut&) = default;
};

struct LessonGroup {
  std::string name;                // "hans-chars"
  std::vector<std::string> files;  // in order
  LeftOut leftOut;
  int beyondLimit = 0;  // usable words past a lesson's limit
  // Characters written in another form than the list names, because the set
  // holds only that form ("户 -> 戶").
  std::vector<std::pair<char32_t, char32_t>> variants;
};

struct LessonSet {
  lessonmake::LessonFiles files;
  std::vector<LessonGroup> groups;
};

// Characters per simplified-character lesson, words per word lesson.
constexpr int kHansCharsPerLesson = 500;
constexpr int kHansCommonCharacters = 3500;
constexpr int kHanjaPerLesson = 200;
constexpr size_t kWordsPerLesson = 400;

// "hans-chars1.gb" ... "hans-chars7.gb": the 3,500 first-level characters of
// the Table of General Standard Chinese Characters (kTGH) in its order, 500
// a lesson; "hans-words1.gb" ... "hans-words7.gb": CC-CEDICT words of two to
// four of those characters, each in the lesson of its last character.
LessonSet MakeSimplifiedLessons(const Sources& sources);

// "hant-grade1.b5" ... "hant-grade6.b5": Hong Kong's school grades
// (kGradeLevel); "hant-common.b5": the frequent characters (kFrequency 1 to
// 4) of no grade; "hant-words1.b5" ... "hant-words6.b5": CC-CEDICT words
// (traditional form) of grade characters, each in its highest grade. Readings
// in zhuyin.
LessonSet MakeTraditionalLessons(const Sources& sources);

// "hanja1.euk" ... "hanja9.euk": Korea's 1,800 hanja for education
// (kKoreanEducationHanja), most frequent and then fewest strokes first, 200
// a lesson, read in hangul.
LessonSet MakeHanjaLessons(const Sources& sources);

}  // namespace cjklessons
