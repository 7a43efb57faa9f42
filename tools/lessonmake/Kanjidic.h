#pragma once
// KANJIDIC (EUC-JP, one kanji per line): the kanji, its school grade, its
// on and kun readings and its English meanings.

#include <optional>
#include <string>
#include <vector>

namespace lessonmake {

struct KanjiRecord {
  std::string kanji;  // two EUC-JP bytes
  int grade = 0;      // G field: 1 to 6 taught in elementary school, 8 the rest of the common-use list; 0 none
  std::vector<std::string> readings;  // okurigana dots and affix dashes dropped, each once
  std::vector<std::string> meanings;
};

// One line of KANJIDIC; nothing for comments and lines that are not a kanji entry.
std::optional<KanjiRecord> ParseKanjidicLine(const std::string& line);

}  // namespace lessonmake
