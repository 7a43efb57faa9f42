// The Chinese and Korean lessons that the data folder ships, as the study
// program reads and draws them: the report's counts, every line read back
// as written, every character drawable in its set's font. Skipped when the
// lessons have not been made.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "handheld/app/LessonDeck.h"
#include "handheld/ink/StrokeData.h"
#include "handheld/text/HbfFile.h"
#include "platform/fileio/WideText.h"
#include "tools/cjklessonmake/Charset.h"

namespace cjklessons {
namespace {

// BM_DATA_DIR unless it is empty, else the build folder when one is defined, else an empty path,
// which makes SetUp skip.
std::filesystem::path DataFolder() {
  const char* env = std::getenv("BM_DATA_DIR");
  if (env && *env) return env;
#ifdef BM_BUILD_DATA_DIR
  return BM_BUILD_DATA_DIR;
#else
  return {};
#endif
}

// Binary mode keeps CR LF intact for the line checks; a missing file reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file names the installer's catalogue lists.
std::vector<std::string> CatalogueNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 7; ++i) names.push_back("hans-chars" + std::to_string(i) + ".gb");
  for (int i = 1; i <= 7; ++i) names.push_back("hans-words" + std::to_string(i) + ".gb");
  for (int i = 1; i <= 6; ++i) names.push_back("hant-grade" + std::to_string(i) + ".b5");
  names.push_back("hant-common.b5");
  for (int i = 1; i <= 6; ++i) names.push_back("hant-words" + std::to_string(i) + ".b5");
  for (int i = 1; i <= 9; ++i) names.push_back("hanja" + std::to_string(i) + ".euk");
  return names;
}

// One row per lesson set; `readingChar` decides which characters may appear in a reading, while
// written forms must be ideographs.
struct SetFacts {
  const char* extension;
  const char* iconvName;
  const char* font;
  const wchar_t* strokeIndex;  // animation data, and feedback below
  const wchar_t* feedbackIndex;
  bool (*readingChar)(wchar_t);
};

// Full-width a to z (as FullWidthPinyin makes them), the toned and umlauted vowels, ê, the right
// single quote and the full-width comma.
bool IsPinyinChar(wchar_t c) {
  return (c >= 0xFF41 && c <= 0xFF5A) || std::wstring_view(L"āáǎàōóǒòēéěèīíǐìūúǔùǖǘǚǜüê’，").find(c) != std::wstring_view::npos;
}
// Bopomofo letters U+3105 to U+3129, the tone marks, the full-width comma and the ideographic
// space.
bool IsZhuyinChar(wchar_t c) { return (c >= 0x3105 && c <= 0x3129) || std::wstring_view(L"ˊˇˋ˙，　").find(c) != std::wstring_view::npos; }
bool IsHangulChar(wchar_t c) { return (c >= 0xAC00 && c <= 0xD7A3) || c == L'，'; }
bool IsIdeograph(wchar_t c) {
  return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == L'〇';
}

const SetFacts kSets[] = {
    {".gb", "GB2312", "dxi24.hbf", L"lgstrokes.ind", L"feedback.ind", IsPinyinChar},
    {".b5", "BIG5", "dxib5p.hbf", L"b5lgstrokes.ind", L"b5feedback.ind", IsZhuyinChar},
    {".euk", "EUC-KR", "uwksc-16.hbf", L"kslgstrokes.ind", L"ksfeedback.ind", IsHangulChar},
};

// "file NAME COUNT" lines of the report.
std::map<std::string, int> ReportedCounts(const std::filesystem::path& report) {
  std::map<std::string, int> counts;
  std::istringstream in(ReadAll(report));
  std::string word, name;
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    if (fields >> word >> name >> count && word == "file") counts[name] = count;
  }
  return counts;
}

// Splits bytes into (high, low) pairs; an odd trailing byte is dropped.
std::vector<GlyphCode> Codes(std::string_view bytes) {
  std::vector<GlyphCode> row;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    row.push_back({static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(bytes[i + 1])});
  return row;
}

// Printed, not checked: how many of the characters written in a set's
// lessons its stroke files can animate and judge.
void PrintStrokeShare(const std::filesystem::path& data, const SetFacts& facts, const std::set<uint16_t>& chars) {
  // Only the animation index is checked for existence; a missing feedback index simply counts as
  // not found.
  if (!std::filesystem::exists(data / fileio::WideToUtf8(facts.strokeIndex))) {
    std::printf("%-4s lessons: no stroke files yet\n", facts.extension);
    return;
  }
  const DataFolders folders = {fileio::Utf8ToWide(data.string())};
  int animated = 0, judged = 0;
  for (uint16_t code : chars) {
    animated += FindStrokeRecord(code, facts.strokeIndex, folders).found;
    judged += FindStrokeRecord(code, facts.feedbackIndex, folders).found;
  }
  // The floor of 1 keeps an empty set from dividing by zero, so it prints 0%.
  const double n = double(std::max<size_t>(chars.size(), 1));
  std::printf("%-4s lessons: %zu characters written, %.1f%% with stroke order, %.1f%% with feedback\n",
              facts.extension, chars.size(), 100.0 * animated / n, 100.0 * judged / n);
}

class CjkLessonFiles : public ::testing::Test {
 protected:
  // A trailing slash leaves lexically_normal with an empty filename, so the parent is taken:
  // "/x/data/" becomes "/x/data", and the report is then "/x/reports/cjk-lessons.txt".
  void SetUp() override {
    data_ = DataFolder().lexically_normal();
    if (!data_.has_filename()) data_ = data_.parent_path();  // a trailing "/"
    report_ = data_.parent_path() / "reports" / "cjk-lessons.txt";
    if (data_.empty() || !std::filesystem::exists(report_) || !std::filesystem::exists(data_ / "hans-chars1.gb"))
      GTEST_SKIP() << "the Chinese and Korean lessons have not been made";
    counts_ = ReportedCounts(report_);
  }
  std::filesystem::path data_, report_;
  std::map<std::string, int> counts_;
};

TEST_F(CjkLessonFiles, EveryLessonLoadsWithTheCountReportedAndReadsBackAsWritten) {
  for (const std::string& name : CatalogueNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(counts_.count(name)) << "not in the report";
    const std::string text = ReadAll(data_ / name);
    CRandomGenerator random;
    CLessonDeck deck(fileio::Utf8ToWide((data_ / name).string()), 0, random);
    ASSERT_EQ(deck.GetCount(), counts_[name]);

    // Each CR LF line on its own: written form, " [", reading, "] /", senses, "/".
    size_t start = 0;
    int i = 0;
    // Walks the raw file one CR LF line at a time; `i` is the deck entry the line must match.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2, ++i) {
      const std::string_view line(text.data() + start, end - start);
      ASSERT_LT(i, deck.GetCount());
      EXPECT_LE(line.size(), 1023u);
      const size_t open = line.find(" ["), close = line.find("] /");
      ASSERT_TRUE(open != std::string_view::npos && close != std::string_view::npos && line.back() == '/') << i;
      // The meaning is the text between "] /" and the final "/", with inner slashes turned into ";
      // ", so "/study/learn/" is expected as "study; learn".
      std::string meaning(line.substr(close + 3, line.size() - close - 4));
      for (size_t at; (at = meaning.find('/')) != std::string::npos;) meaning.replace(at, 1, "; ");
      const CLessonEntry& e = *deck.GetEntry(i);
      EXPECT_TRUE(std::vector<GlyphCode>(e.Written().begin(), e.Written().end()) == Codes(line.substr(0, open))) << i;
      EXPECT_TRUE(std::vector<GlyphCode>(e.Reading().begin(), e.Reading().end()) ==
                  Codes(line.substr(open + 2, close - open - 2)))
          << i;
      EXPECT_EQ(fileio::WideToUtf8(e.Meaning()), meaning) << i;
      EXPECT_FALSE(meaning.empty()) << i;
    }
    // Equality holds only when the last line ends in CR LF and nothing follows it.
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    EXPECT_EQ(i, deck.GetCount());
  }
}

// The stroke-data share is printed along the way.
TEST_F(CjkLessonFiles, EveryCharacterIsInItsSetAndHasAGlyphInItsFont) {
  for (const SetFacts& facts : kSets) {
    SCOPED_TRACE(facts.extension);
    auto font = CHBFFile::Open(fileio::Utf8ToWide((data_ / facts.font).string()));
    // GTEST_SKIP returns from the test, so a missing font also skips every set listed after it.
    if (!font) GTEST_SKIP() << facts.font << " has not been made";
    Charset set(facts.iconvName);
    std::vector<uint8_t> glyph(font->BitmapBytes());
    // Caches the glyph check per code, so a character repeated across lessons is drawn once.
    std::map<uint16_t, bool> drawable;  // code -> has ink (or is the blank space)
    std::set<uint16_t> written;
    // An ASSERT inside the lambda returns only from the lambda; the HasFailure check after each
    // entry is what stops the test.
    auto check = [&](GlyphCode code, bool inReading, const std::string& file, int entry) {
      std::optional<wchar_t> c = set.Decode(code.high, code.low);
      ASSERT_TRUE(c) << file << " entry " << entry << ": " << std::hex << code.Value() << " is not in the set";
      EXPECT_TRUE(inReading ? facts.readingChar(*c) : IsIdeograph(*c))
          << file << " entry " << entry << ": U+" << std::hex << unsigned(*c);
      auto known = drawable.find(code.Value());
      if (known == drawable.end()) {
        bool ink = false;
        if (font->GetBitmap(code.Value(), glyph.data()))
          for (uint8_t b : glyph) ink = ink || b != 0xFF;
        // The ideographic space is drawable although it has no ink.
        known = drawable.emplace(code.Value(), ink || *c == L'\u3000').first;
      }
      EXPECT_TRUE(known->second) << file << " entry " << entry << ": no glyph for " << std::hex << code.Value();
    };
    for (const std::string& name : CatalogueNames()) {
      if (!name.ends_with(facts.extension)) continue;
      CRandomGenerator random;
      CLessonDeck deck(fileio::Utf8ToWide((data_ / name).string()), 0, random);
      for (int i = 0; i < deck.GetCount(); ++i) {
        const CLessonEntry& e = *deck.GetEntry(i);
        for (GlyphCode code : e.Written()) {
          check(code, false, name, i);
          written.insert(code.Value());
        }
        for (GlyphCode code : e.Reading()) check(code, true, name, i);
        // Stops at the first entry with a failure, so one bad file cannot flood the output.
        if (HasFailure()) return;
      }
    }
    PrintStrokeShare(data_, facts, written);
  }
}

}  // namespace
}  // namespace cjklessons
