#include "desktop/installer/LessonSetCatalogue.h"

namespace installer {

namespace {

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
};

}  // namespace

const LessonSetRow& LessonSetAt(int row) { return kCatalogue[row]; }

std::string MakeSetIni(const LessonSetRow& row) {
  std::string files;
  for (const char* lesson : row.lessons) files += (files.empty() ? "" : ",") + std::string(lesson);
  return std::string("[CEAppManager]\r\n") +
         "Version = 1.0\r\n"
         "Component = " + row.title + "\r\n"
         "\r\n"
         "[" + row.title + "]\r\n"
         "Description = " + row.description + "\r\n"
         "LessonFiles = " + files + "\r\n";
}

}  // namespace installer
