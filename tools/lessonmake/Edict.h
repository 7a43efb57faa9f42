#pragma once
// EDICT (EUC-JP, one word per line): "WORD [READING] /sense/sense/(P)/".

#include <optional>
#include <string>
#include <vector>

namespace lessonmake {

struct EdictWord {
  std::string written;  // EUC-JP
  std::string reading;  // EUC-JP; empty for a word written in kana only
  std::vector<std::string> senses;  // tags and the common-word mark removed
  bool common = false;              // marked "(P)"
};

std::optional<EdictWord> ParseEdictLine(const std::string& line);

}  // namespace lessonmake
