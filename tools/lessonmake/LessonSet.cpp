#include "tools/lessonmake/LessonSet.h"

#include <unordered_map>

#include "tools/lessonmake/LessonLine.h"

namespace lessonmake {

namespace {

std::string KanjiFileName(int grade) {
  if (grade >= 1 && grade <= 6) return "grade" + std::to_string(grade) + ".kf";
  if (grade == 8) return "secondary.kf";
  return "";
}

// JIS X 0208 rows 16 to 84 hold the kanji: EUC-JP lead bytes 0xB0 and up.
bool IsKanji(unsigned char lead) { return lead >= 0xB0; }

// The grade a word belongs to (its highest kanji grade), or 0 when it has no
// kanji or one not taught in grades 1 to 6.
int WordGrade(const std::string& written, const std::unordered_map<std::string, int>& grades) {
  int grade = 0;
  for (size_t i = 0; i + 1 < written.size(); i += 2) {
    if (!IsKanji(static_cast<unsigned char>(written[i]))) continue;
    auto found = grades.find(written.substr(i, 2));
    if (found == grades.end() || found->second < 1 || found->second > 6) return 0;
    grade = std::max(grade, found->second);
  }
  return grade;
}

}  // namespace

void LessonFiles::Add(const std::string& name, const std::string& line) {
  std::string& content = contents[name];
  int& count = entries[name];
  if (line.empty()) return;
  content += line;
  ++count;
}

LessonFiles MakeKanjiLessons(const std::vector<KanjiRecord>& kanji) {
  LessonFiles files;
  for (int grade : {1, 2, 3, 4, 5, 6, 8}) files.Add(KanjiFileName(grade), "");
  for (const KanjiRecord& k : kanji) {
    std::string name = KanjiFileName(k.grade);
    if (!name.empty()) files.Add(name, FormatLessonLine(k.kanji, k.readings, k.meanings));
  }
  return files;
}

LessonFiles MakeWordLessons(const std::vector<KanjiRecord>& kanji, const std::vector<EdictWord>& words) {
  std::unordered_map<std::string, int> grades;
  for (const KanjiRecord& k : kanji) grades[k.kanji] = k.grade;
  LessonFiles files;
  for (int grade = 1; grade <= 6; ++grade) files.Add("words-grade" + std::to_string(grade) + ".kf", "");
  for (const EdictWord& w : words) {
    if (!w.common || !IsEucDoubleByteText(w.written) || !IsEucDoubleByteText(w.reading)) continue;
    int grade = WordGrade(w.written, grades);
    if (grade == 0) continue;
    files.Add("words-grade" + std::to_string(grade) + ".kf", FormatLessonLine(w.written, {w.reading}, w.senses));
  }
  return files;
}

}  // namespace lessonmake
