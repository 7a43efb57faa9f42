/*
 * Reads one KANJIDIC line by splitting the text before the first "{" into space-separated fields:
 * the first must be one EUC-JP double-byte kanji, a G field gives the grade, and kana tokens
 * become readings. Every braced group after that becomes a cleaned English meaning.
 */
#include "tools/lessonmake/Kanjidic.h"

#include <algorithm>
#include <sstream>

#include "tools/lessonmake/LessonLine.h"

namespace lessonmake {

namespace {

bool StartsWithKana(const std::string& token) {
  // A leading "-" marks a suffix reading; bytes from 0xA1 up are EUC-JP, so ASCII fields such as
  // codes and indexes fail this test.
  size_t i = token[0] == '-' ? 1 : 0;
  return i < token.size() && static_cast<unsigned char>(token[i]) >= 0xA1;
}

std::string WithoutDotsAndDashes(const std::string& token) {
  std::string out;
  for (char c : token) {
    if (c != '.' && c != '-') out.push_back(c);
  }
  return out;
}

}  // namespace

std::optional<KanjiRecord> ParseKanjidicLine(const std::string& line) {
  size_t braces = line.find('{');
  // Only the text before the first "{" is tokenised, so spaces inside meanings never split fields.
  std::istringstream fields(line.substr(0, braces));
  KanjiRecord record;
  if (!(fields >> record.kanji) || !IsEucDoubleByteText(record.kanji) || record.kanji.size() != 2)
    return std::nullopt;
  std::string token;
  bool nameReadings = false;  // after T1 (nanori) or T2 (radical names)
  while (fields >> token) {
    // Once T1 or T2 is seen, every later kana token is a name reading and is skipped.
    if (token == "T1" || token == "T2") nameReadings = true;
    if (token.size() >= 2 && token[0] == 'G' && std::all_of(token.begin() + 1, token.end(), ::isdigit))
      record.grade = std::stoi(token.substr(1));
    if (nameReadings || !StartsWithKana(token)) continue;
    std::string reading = WithoutDotsAndDashes(token);
    if (IsEucDoubleByteText(reading) &&
        std::find(record.readings.begin(), record.readings.end(), reading) == record.readings.end())
      record.readings.push_back(reading);
  }
  // Each "{" up to its "}" is one meaning; an unclosed brace ends the scan.
  while (braces != std::string::npos) {
    size_t close = line.find('}', braces);
    if (close == std::string::npos) break;
    std::string meaning = CleanSense(line.substr(braces + 1, close - braces - 1));
    if (!meaning.empty()) record.meanings.push_back(meaning);
    braces = line.find('{', close);
  }
  return record;
}

}  // namespace lessonmake
