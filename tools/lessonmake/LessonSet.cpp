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

// Romanisation of JIS row 4 (hiragana) and row 5 (katakana), cells 0x21 to
// 0x73 in order; "" for the small and obsolete kana a lesson leaves out.
constexpr const char* kKanaRomaji[] = {
    "",   "a",  "",   "i",  "",   "u",   "",   "e",   "",   "o",   "ka", "ga", "ki", "gi", "ku",  "gu",      "ke",
    "ge", "ko", "go", "sa", "za", "shi", "ji", "su",  "zu", "se",  "ze", "so", "zo", "ta", "da",  "chi",     "ji (di)",
    "",   "tsu", "zu (du)", "te", "de", "to", "do", "na", "ni", "nu", "ne", "no", "ha", "ba", "pa", "hi", "bi",
    "pi", "fu", "bu", "pu", "he", "be", "pe", "ho", "bo", "po", "ma", "mi", "mu", "me", "mo", "",   "ya",
    "",   "yu", "",   "yo", "ra", "ri", "ru", "re", "ro", "",   "wa", "",   "",   "wo", "n"};
static_assert(sizeof kKanaRomaji / sizeof kKanaRomaji[0] == 0x73 - 0x21 + 1);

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

LessonFiles MakeKanaLesson() {
  const std::string name = "kana.kf";
  LessonFiles files;
  files.Add(name, "");
  // EUC-JP puts JIS row r, cell c at bytes 0x80 + r + 0x20, 0x80 + c.
  constexpr char kHiraganaLead = '\xA4', kKatakanaLead = '\xA5';
  for (char lead : {kHiraganaLead, kKatakanaLead}) {
    const bool hiragana = lead == kHiraganaLead;
    for (int cell = 0x21; cell <= 0x73; ++cell) {
      const std::string romaji = kKanaRomaji[cell - 0x21];
      if (romaji.empty()) continue;
      const char trail = static_cast<char>(0x80 + cell);
      const std::string written{lead, trail};
      const std::string counterpart{hiragana ? kKatakanaLead : kHiraganaLead, trail};
      files.Add(name, FormatLessonLine(written, {counterpart}, {(hiragana ? "hiragana " : "katakana ") + romaji}));
    }
  }
  return files;
}

}  // namespace lessonmake
