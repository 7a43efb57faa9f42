#pragma once
// Reading the two sources into a stroke file set: KanjiVG SVG files
// ("<5-digit lower-case hex code point>.svg", 109 x 109 box, y down) for the
// JIS X 0208 keys and hanzi-writer-data JSON files ("<character>.json") for
// the GB 2312 keys.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/strokemake/CharsetTable.h"
#include "tools/strokemake/StrokeFileSet.h"

namespace strokemake {

struct SourceReport {
  size_t added = 0;
  size_t missing = 0;                // codes without a source file
  std::vector<std::string> errors;   // files that could not be read or parsed
};

// The file name KanjiVG uses for a code point: "04e9c.svg".
std::string KanjiVgFileName(char32_t code);
// The file name hanzi-writer-data uses: the character in UTF-8 plus ".json".
std::string HanziFileName(char32_t code);

// The character in UTF-8.
std::string Utf8(char32_t code);

// Reads one KanjiVG file's, or one hanzi-writer-data file's, strokes into the unit box.
bool ReadKanjiVg(const std::filesystem::path& file, CharacterShape& shape, std::string& error);
bool ReadHanziWriter(const std::filesystem::path& file, CharacterShape& shape, std::string& error);

// Adds every code of `table` that has a file in `folder`.
SourceReport AddKanjiVg(const std::filesystem::path& folder, const CodeTable& table, CStrokeFileSet& set);
SourceReport AddHanziWriter(const std::filesystem::path& folder, const CodeTable& table, CStrokeFileSet& set);

}  // namespace strokemake
