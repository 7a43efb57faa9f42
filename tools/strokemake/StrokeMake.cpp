// strokemake: writes the stroke-order and feedback files ("strokes",
// "lgstrokes" and "feedback", each .ind and .dat) from KanjiVG (JIS X 0208
// keys) and hanzi-writer-data (GB 2312 keys); and the Big5 and KS X 1001
// sets ("b5..." and "ks...") from both drawings put into Taiwan's stroke
// order. Reports the coverage, and lists the characters the Big5 and KS X
// 1001 sets leave out.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/fileio/WideText.h"
#include "tools/strokemake/CharsetTable.h"
#include "tools/strokemake/CnsSets.h"
#include "tools/strokemake/StrokeSources.h"

namespace {

using namespace strokemake;

// Exit code 2 marks a bad command line, apart from the 1 returned when a source or a write fails.
int Usage() {
  std::fprintf(stderr,
               "usage: strokemake --kanjivg DIR --hanzi DIR --hanja DIR --unicode-data FILE --out DIR --reports DIR\n"
               "  DIR of --kanjivg: @madcat/kanjivg's dist/main; of --hanzi: hanzi-writer-data; of --hanja:\n"
               "  the hanja package; FILE: UnicodeData.txt; --reports: where the lists of characters left out go\n");
  return 2;
}

// Returns how many keys accepted by `in` the set holds and puts the number accepted in `total`;
// keys outside `in` count in neither.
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

// Prints at most 20 errors and a count of the rest. Errors alone never fail a source; only a
// source that added no character does.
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

// One coverage row of a Taiwan's-order set: its label and the key predicate it counts.
struct CoverageLine {
  const char* what;
  bool (*in)(uint32_t);
};

// Makes and writes one set in Taiwan's order, with its list of characters left out.
bool WriteCnsSet(const char* title, const char* name, const CodeTable& table,
                 std::initializer_list<CoverageLine> lines, const CanonicalSingles& singles,
                 const ClassSequences& sequences, const DrawingFolders& drawings, const StrokeSetBases& bases,
                 const std::filesystem::path& out, const std::filesystem::path& reports) {
  CStrokeFileSet set;
  // Only the first line's predicate chooses which keys are added, so it must be the widest; the
  // other lines only count coverage.
  const CnsSetReport report = AddInCnsOrder(table, lines.begin()->in, singles, sequences, drawings, set);
  std::string error;
  // For name "b5" the list is reports/strokes-b5-left-out.txt.
  const std::filesystem::path list = reports / ("strokes-" + std::string(name) + "-left-out.txt");
  // The files are written before the list, and either failure prints the one shared error and
  // stops; the summary below is printed only after both succeed.
  if (!set.Write(fileio::Utf8ToWide(out.string()), bases, error) || !WriteLeftOut(list, report.leftOut, error)) {
    std::fprintf(stderr, "strokemake: %s\n", error.c_str());
    return false;
  }
  std::printf(" %s, Taiwan's order (%zu strokes split, %zu pairs joined, %zu characters with %zu style variants):\n",
              title, report.splits, report.joins, report.varied, report.styleVariants);
  for (const CoverageLine& line : lines) PrintCoverage(line.what, table, set, line.in);
  std::printf("  %zu left out, listed in %s\n", report.leftOut.size(), list.string().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path kanjivg, hanzi, hanja, unicodeData, out, reports;
  // Arguments are read as flag and value pairs; any unknown flag prints usage.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--kanjivg") == 0) kanjivg = argv[i + 1];
    else if (std::strcmp(argv[i], "--hanzi") == 0) hanzi = argv[i + 1];
    else if (std::strcmp(argv[i], "--hanja") == 0) hanja = argv[i + 1];
    else if (std::strcmp(argv[i], "--unicode-data") == 0) unicodeData = argv[i + 1];
    else if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    else if (std::strcmp(argv[i], "--reports") == 0) reports = argv[i + 1];
    else return Usage();
  }
  // argc counts the program name, so an even argc means a flag with no value. For example,
  // "strokemake --out" gives argc 2, the loop does not run, and usage is printed. Every flag is
  // required.
  if (argc % 2 == 0 || kanjivg.empty() || hanzi.empty() || hanja.empty() || unicodeData.empty() || out.empty() ||
      reports.empty())
    return Usage();
  for (const auto& dir : {kanjivg, hanzi, hanja}) {
    if (!std::filesystem::is_directory(dir)) {
      std::fprintf(stderr, "strokemake: %s is not a folder (run scripts/setup to install the npm sources)\n",
                   dir.string().c_str());
      return 1;
    }
  }

  CodeTable jis, gb, big5, ks;
  // A table that cannot be built is reported as a missing iconv encoding.
  if (!BuildJisTable(jis) || !BuildGbTable(gb) || !BuildBig5Table(big5) || !BuildKsTable(ks)) {
    std::fprintf(stderr, "strokemake: the C library's iconv lacks EUC-JP, GB2312, BIG5 or EUC-KR\n");
    return 1;
  }
  CanonicalSingles singles;
  ClassSequences sequences;
  std::string readError;
  // hoek.json is read from lib/data inside the hanja folder; either failure leaves its message in
  // readError.
  if (!ReadCanonicalSingles(unicodeData, singles, readError) ||
      !ReadClassSequences(hanja / "lib" / "data" / "hoek.json", sequences, readError)) {
    std::fprintf(stderr, "strokemake: %s (run scripts/setup)\n", readError.c_str());
    return 1;
  }
  // JIS and GB keys share one set. A key present in both tables keeps KanjiVG's shape, since
  // KanjiVG is added first and Add keeps a key's first shape.
  CStrokeFileSet set;
  const SourceReport japanese = AddKanjiVg(kanjivg, jis, set);
  const SourceReport chinese = AddHanziWriter(hanzi, gb, set);
  // The check short-circuits: if KanjiVG's report fails, hanzi-writer's errors are not printed.
  if (!ReportErrors(kanjivg.string().c_str(), japanese) || !ReportErrors(hanzi.string().c_str(), chinese))
    return 1;

  std::error_code ec;
  // A failure here is not checked; it shows up as the write's "cannot create" error.
  std::filesystem::create_directories(out, ec);
  std::string error;
  if (!set.Write(fileio::Utf8ToWide(out.string()), kJisGbStrokeSet, error)) {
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

  const DrawingFolders drawings{hanzi, kanjivg};
  // The KS X 1001 set is written only if the Big5 set succeeded; either failure exits with 1.
  if (!WriteCnsSet("Big5 keys", "b5", big5,
                   {{"hanzi (levels 1 and 2)", IsBig5Hanzi}, {"level 1", IsBig5Level1}, {"level 2", IsBig5Level2}},
                   singles, sequences, drawings, kBig5StrokeSet, out, reports) ||
      !WriteCnsSet("KS X 1001 keys", "ks", ks, {{"hanja", IsKsHanja}}, singles, sequences, drawings,
                   kKsStrokeSet, out, reports))
    return 1;
  return 0;
}
