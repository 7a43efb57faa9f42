// lessonmake KANJIDIC EDICT OUTDIR: writes the lessons that come with the
// product (grade1.kf ... grade6.kf, secondary.kf, words-grade1.kf ...
// words-grade6.kf, kana.kf) from Debian's KANJIDIC and EDICT, in EUC-JP with CR LF
// as the lesson editor writes them.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/lessonmake/LessonSet.h"

namespace {

// Reads the file in binary mode and hands each line to parse; lines for which parse returns
// nothing, such as comments, are skipped silently.
template <class Record, class Parse>
bool ReadLines(const char* path, std::vector<Record>& out, Parse parse) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "lessonmake: cannot open \"%s\"\n", path);
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // Files with CR LF endings leave a CR after getline; dropping it keeps it out of the last
    // field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto record = parse(line)) out.push_back(*record);
  }
  return true;
}

bool WriteAll(const std::string& folder, const lessonmake::LessonFiles& files) {
  for (const auto& [name, content] : files.contents) {
    std::string path = folder + "/" + name;
    // trunc replaces any earlier lesson file of the same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the file, so a failed write shows up in the stream state checked next.
    out.close();
    if (!out) {
      std::fprintf(stderr, "lessonmake: cannot write \"%s\"\n", path.c_str());
      return false;
    }
    // at finds the count because LessonFiles::Add creates the contents and entries of a name
    // together.
    std::printf("%-18s %5d entries\n", name.c_str(), files.entries.at(name));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lessonmake KANJIDIC EDICT OUTDIR\n");
    return 2;
  }
  std::vector<lessonmake::KanjiRecord> kanji;
  std::vector<lessonmake::EdictWord> words;
  // The KANJIDIC records are needed later for the word grades, so both files are read before
  // anything is written.
  if (!ReadLines(argv[1], kanji, lessonmake::ParseKanjidicLine) ||
      !ReadLines(argv[2], words, lessonmake::ParseEdictLine))
    return 1;
  // An empty list means the wrong file or format was given, and writing empty lessons would hide
  // that.
  if (kanji.empty() || words.empty()) {
    std::fprintf(stderr, "lessonmake: no entries read from \"%s\" or \"%s\"\n", argv[1], argv[2]);
    return 1;
  }
  // && stops at the first set that fails, so later sets are not written.
  bool ok = WriteAll(argv[3], lessonmake::MakeKanjiLessons(kanji)) &&
            WriteAll(argv[3], lessonmake::MakeWordLessons(kanji, words)) &&
            WriteAll(argv[3], lessonmake::MakeKanaLesson());
  return ok ? 0 : 1;
}
