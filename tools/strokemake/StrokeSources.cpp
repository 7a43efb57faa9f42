/*
 * Loads character strokes from the two source folders into a stroke file set. For each entry of a
 * code table, AddFrom builds the file name from the character and counts absent files as missing.
 * It reads each present file with that source's reader, adds the shape under the table key and
 * collects per-file errors in the report. ReadKanjiVg turns each path element into one polyline
 * scaled down from the 109-unit box; ReadHanziWriter hands the JSON to the medians parser.
 */
#include "tools/strokemake/StrokeSources.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/fileio/UtfText.h"
#include "tools/strokemake/HanziMedians.h"
#include "tools/strokemake/SvgPath.h"

namespace strokemake {

namespace {

constexpr double kKanjiVgBox = 109.0;

bool ReadText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  // A file that opened yields true with its whole text; an empty file yields an empty text.
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

std::string Utf8(char32_t c) {
  std::string s;
  fileio::AppendUtf8(s, c);
  return s;
}

namespace {

template <typename Reader>
SourceReport AddFrom(const std::filesystem::path& folder, const CodeTable& table, CStrokeFileSet& set,
                     std::string (*fileName)(char32_t), Reader&& read) {
  SourceReport report;
  for (const auto& [key, code] : table) {
    // The file is named after the character the key maps to, not after the key.
    const std::filesystem::path file = folder / fileName(code);
    std::error_code ec;
    // The error_code overload makes a path that cannot be checked count as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
      ++report.missing;
      continue;
    }
    CharacterShape shape;
    std::string error;
    if (!read(file, shape, error)) {
      report.errors.push_back(file.string() + ": " + error);
    } else if (!set.Add(key, std::move(shape))) {
      report.errors.push_back(file.string() + ": no usable strokes");
    } else {
      ++report.added;
    }
  }
  return report;
}

}  // namespace

bool ReadHanziWriter(const std::filesystem::path& file, CharacterShape& shape, std::string& error) {
  std::string json;
  if (!ReadText(file, json)) {
    error = "cannot read the file";
    return false;
  }
  return ParseHanziMedians(json, shape, error);
}

std::string KanjiVgFileName(char32_t code) {
  char name[16];
  // Five lower-case hex digits with leading zeros: 0x3042 gives "03042.svg".
  std::snprintf(name, sizeof name, "%05x.svg", static_cast<unsigned>(code));
  return name;
}

std::string HanziFileName(char32_t code) { return Utf8(code) + ".json"; }

bool ReadKanjiVg(const std::filesystem::path& file, CharacterShape& shape, std::string& error) {
  shape.clear();
  std::string svg;
  if (!ReadText(file, svg)) {
    error = "cannot read the file";
    return false;
  }
  for (const std::string& data : SvgPathData(svg)) {
    Polyline line;
    // One bad path fails the whole file, and shape keeps the strokes read before it.
    if (!ParseSvgPath(data, line, error)) return false;
    // Dividing by 109 maps the KanjiVG box to the unit box: x = 98.1 becomes 0.9.
    shape.push_back(Scaled(line, 1.0 / kKanjiVgBox));
  }
  if (shape.empty()) {
    error = "no <path> elements";
    return false;
  }
  return true;
}

SourceReport AddKanjiVg(const std::filesystem::path& folder, const CodeTable& table, CStrokeFileSet& set) {
  return AddFrom(folder, table, set, KanjiVgFileName, ReadKanjiVg);
}

SourceReport AddHanziWriter(const std::filesystem::path& folder, const CodeTable& table, CStrokeFileSet& set) {
  return AddFrom(folder, table, set, HanziFileName, ReadHanziWriter);
}

}  // namespace strokemake
