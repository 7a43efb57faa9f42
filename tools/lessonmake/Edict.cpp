/*
 * Splits one EDICT line into its written form, an optional bracketed reading and its
 * slash-separated senses, setting the common flag on "(P)" and cleaning every other sense.
 */
#include "tools/lessonmake/Edict.h"

#include "tools/lessonmake/LessonLine.h"

namespace lessonmake {

std::optional<EdictWord> ParseEdictLine(const std::string& line) {
  size_t space = line.find(' ');
  size_t slash = line.find(" /");
  if (space == std::string::npos || slash == std::string::npos || space == 0) return std::nullopt;
  EdictWord word;
  word.written = line.substr(0, space);
  // A reading exists only when "[" follows the first space directly and its "]" comes before " /".
  if (line.compare(space, 2, " [") == 0) {
    size_t close = line.find(']', space);
    if (close == std::string::npos || close > slash) return std::nullopt;
    word.reading = line.substr(space + 2, close - space - 2);
  }
  size_t start = slash + 2;
  // Each sense ends at the next "/", so text after the last "/" is ignored.
  for (size_t end = line.find('/', start); end != std::string::npos; end = line.find('/', start)) {
    std::string sense = line.substr(start, end - start);
    start = end + 1;
    if (sense == "(P)") {
      word.common = true;
      continue;
    }
    std::string clean = CleanSense(sense);
    if (!clean.empty()) word.senses.push_back(clean);
  }
  return word;
}

}  // namespace lessonmake
