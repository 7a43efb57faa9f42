#pragma once
// The Unicode Character Database files the lessons are made from: Unihan's
// tab-separated fields ("U+4E2D<TAB>kDefinition<TAB>central; ...") and
// UnicodeData.txt's decompositions.

#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/cjklessonmake/Meaning.h"

namespace cjklessons {

// The fields of Unihan that a reader asked for, by field and code point.
class Unihan {
 public:
  explicit Unihan(std::vector<std::string> fields) : fields_(std::move(fields)) {}

  // Keeps the value of a "U+XXXX<TAB>field<TAB>value" line when its field
  // is one asked for; comments and other lines are skipped.
  void AddLine(std::string_view line);
  // Reads every line of `in`.
  void AddLines(std::istream& in);
  void Set(char32_t cp, const std::string& field, const std::string& value) { values_[field][cp] = value; }

  // The value, or an empty string when the character has no such field.
  const std::string& Get(char32_t cp, const std::string& field) const;
  // Every character that has the field, in code point order, with its value.
  const std::map<char32_t, std::string>& All(const std::string& field) const;

 private:
  std::vector<std::string> fields_;
  std::unordered_map<std::string, std::map<char32_t, std::string>> values_;
};

// Reads a Unihan file, plain or compressed with bzip2 (".bz2", through the
// bzip2 program); false when it cannot be read.
bool LoadUnihanFile(const std::string& path, Unihan& unihan);

// The hangul readings of a kHangul value, each once, with the source
// markers dropped, those taught in school (marked E) first: "낭:0 랑:0E" ->
// 랑, 낭.
std::vector<std::wstring> ParseHangulReadings(std::string_view value);

// The pinyin readings of a kTGHZ2013 or kXHC1983 value, each once:
// "480.020:zhōng 481.040:zhòng" -> zhōng, zhòng.
std::vector<std::wstring> ParseIndexedReadings(std::string_view value);

// The code points a variant field names: "U+6236 U+6238<kMatthews" -> 6236,
// 6238; with a source, only those it vouches for ("kMatthews" -> 6238).
std::vector<char32_t> ParseCodePoints(std::string_view value, std::string_view source = {});

// The number after the last ":" (kTGH "2013:113" -> 113), or the first
// number of a list (kTotalStrokes "10 11" -> 10); 0 when there is none.
int ParseIndex(std::string_view value);
int ParseFirstNumber(std::string_view value);

// What the lessons take from UnicodeData.txt.
struct UnicodeData {
  // ASCII spellings of letters with marks and of compatibility forms.
  AsciiFolding folding;
  // For a unified ideograph, the compatibility ideographs whose canonical
  // decomposition it is (KS X 1001 and Big5 hold some hanja only as these).
  std::unordered_map<char32_t, std::vector<char32_t>> compatibility;
};
UnicodeData ParseUnicodeData(std::istream& in);

}  // namespace cjklessons
