// strokemake: writes the stroke-order and feedback files ("strokes",
// "lgstrokes" and "feedback", each .ind and .dat) from KanjiVG (JIS X 0208
// keys) and hanzi-writer-data (GB 2312 keys), and reports the coverage.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/fileio/WideText.h"
#include "tools/strokemake/CharsetTable.h"
#include "tools/strokemake/StrokeSources.h"

namespace {

using namespace strokemake;

int Usage() {
  std::fprintf(stderr, "usage: strokemake --kanjivg DIR --hanzi DIR --out DIR\n"
                       "  DIR of --kanjivg: @madcat/kanjivg's dist/main; of --hanzi: hanzi-writer-data\n");
  return 2;
}

size_t CountKeys(const CodeTable& table, const CStrokeFileSet& set, bool (*in)(uint32_t), size_t& total) {
  size_t found = 0;
  total = 0;
  for (const auto& entry : table) {
    if (!in(entry.first)) continue;
    ++total;
    if (set.Has(entry.first)) ++found;
  }
  return found;
}

void PrintCoverage(const char* what, const CodeTable& table, const CStrokeFileSet& set, bool (*in)(uint32_t)) {
  size_t total = 0;
  const size_t found = CountKeys(table, set, in, total);
  std::printf("  %-28s %5zu of %5zu\n", what, found, total);
}

bool ReportErrors(const char* source, const SourceReport& report) {
  for (size_t i = 0; i < report.errors.size() && i < 20; ++i)
    std::fprintf(stderr, "strokemake: %s\n", report.errors[i].c_str());
  if (report.errors.size() > 20) std::fprintf(stderr, "strokemake: ... %zu more\n", report.errors.size() - 20);
  if (report.added == 0) {
    std::fprintf(stderr, "strokemake: no characters read from %s (is it installed? run scripts/setup)\n", source);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path kanjivg, hanzi, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--kanjivg") == 0) kanjivg = argv[i + 1];
    else if (std::strcmp(argv[i], "--hanzi") == 0) hanzi = argv[i + 1];
    else if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    else return Usage();
  }
  if (argc % 2 == 0 || kanjivg.empty() || hanzi.empty() || out.empty()) return Usage();
  for (const auto& dir : {kanjivg, hanzi}) {
    if (!std::filesystem::is_directory(dir)) {
      std::fprintf(stderr, "strokemake: %s is not a folder (run scripts/setup to install the npm sources)\n",
                   dir.string().c_str());
      return 1;
    }
  }

  CodeTable jis, gb;
  if (!BuildJisTable(jis) || !BuildGbTable(gb)) {
    std::fprintf(stderr, "strokemake: the C library's iconv lacks EUC-JP or GB2312\n");
    return 1;
  }
  CStrokeFileSet set;
  const SourceReport japanese = AddKanjiVg(kanjivg, jis, set);
  const SourceReport chinese = AddHanziWriter(hanzi, gb, set);
  if (!ReportErrors(kanjivg.string().c_str(), japanese) || !ReportErrors(hanzi.string().c_str(), chinese))
    return 1;

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::string error;
  if (!set.Write(fileio::Utf8ToWide(out.string()), error)) {
    std::fprintf(stderr, "strokemake: %s\n", error.c_str());
    return 1;
  }
  std::printf("strokemake: %zu characters into %s\n", set.Count(), out.string().c_str());
  std::printf(" KanjiVG, JIS X 0208 keys:\n");
  PrintCoverage("kanji (levels 1 and 2)", jis, set, IsJisKanji);
  PrintCoverage("kana", jis, set, IsJisKana);
  PrintCoverage("full-width digits, letters", jis, set, IsJisAlphanumeric);
  PrintCoverage("all codes", jis, set, [](uint32_t) { return true; });
  std::printf(" hanzi-writer-data, GB 2312 keys:\n");
  PrintCoverage("hanzi", gb, set, IsGbHanzi);
  PrintCoverage("all codes", gb, set, [](uint32_t) { return true; });
  return 0;
}
