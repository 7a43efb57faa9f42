// Importing all of Debian's EDICT as a learner's deck: the file converted to
// UTF-8 by iconv(3) and laid out as tab-separated text in the set-up, then
// read and written as an EUC-JP lesson. Its measure is BM_IconvEdict (the
// plain conversion of the same text by iconv in one run): the import should
// take at most three times as long. Decks made to be hard on
// a reader (an HTML field of bare '&', a line of separators) must take time
// and memory in proportion to their size.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

#include "desktop/editor/DeckFiles.h"
#include "desktop/editor/DeckImport.h"
#include "desktop/editor/DeckText.h"
#include "platform/fileio/CoreFile.h"

namespace {

const std::wstring kEdict = L"/usr/share/edict/edict";

std::string ToUtf8(const std::string& euc) {
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  std::string out(euc.size() * 2, '\0');
  char* in = const_cast<char*>(euc.data());
  char* to = out.data();
  size_t inLeft = euc.size(), outLeft = out.size();
  while (inLeft > 0 && iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) {
    ++in;  // a byte iconv cannot take is dropped, as iconv -c does
    --inLeft;
  }
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// "written [reading] /a/b/" lines as "written<TAB>reading<TAB>a<br>b".
std::string AsTabSeparated(const std::string& utf8) {
  std::string out = "#separator:tab\n#html:true\n";
  for (size_t start = 0; start < utf8.size();) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    const std::string line = utf8.substr(start, end - start);
    start = end + 1;
    const size_t slash = line.find(" /");
    if (slash == std::string::npos) continue;
    const size_t open = line.find(" [");
    const std::string written = line.substr(0, open < slash ? open : slash);
    const std::string reading = open < slash ? line.substr(open + 2, line.find(']', open) - open - 2) : "";
    std::string meaning = line.substr(slash + 2);
    if (!meaning.empty() && meaning.back() == '/') meaning.pop_back();
    for (size_t at = meaning.find('/'); at != std::string::npos; at = meaning.find('/', at))
      meaning.replace(at, 1, "<br>");
    out += written + "\t" + reading + "\t" + meaning + "\n";
  }
  return out;
}

void BM_ImportEdictFromUtf8(benchmark::State& state) {
  std::string euc;
  if (!fileio::ReadFileWhole(kEdict, &euc)) {
    state.SkipWithError("edict is not installed (apt-get install edict)");
    return;
  }
  const std::string text = AsTabSeparated(ToUtf8(euc));
  int entries = 0;
  size_t lesson = 0;
  for (auto _ : state) {
    DeckText deck;
    ImportResult result;
    ImportDeckBytes(text, ImportOptions(), LessonEncoding::kEucJp, &result, &deck);
    entries = result.entries;
    lesson = result.bytes.size();
    benchmark::DoNotOptimize(lesson);
  }
  state.counters["entries"] = entries;
  state.counters["lesson_bytes"] = static_cast<double>(lesson);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ImportEdictFromUtf8)->Unit(benchmark::kMillisecond);


// One HTML meaning of `size` bytes in which no '&' starts an entity: each
// must be given up within a few characters, not at the end of the field.
void BM_ImportBareAmpersands(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::string text = "#html:true\n水\tみず\t";
  while (text.size() < size) text += "a&b&c ";
  text += "\n";
  for (auto _ : state) {
    DeckText deck;
    ImportResult result;
    ImportDeckBytes(text, ImportOptions(), LessonEncoding::kEucJp, &result, &deck);
    benchmark::DoNotOptimize(result.problems.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportBareAmpersands)->Range(1 << 16, 1 << 23)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A line of nothing but separators: every field is read, only the first few kept.
void BM_ImportSeparatorLine(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::string text = "水\tみず\twater" + std::string(size, '\t') + "\n";
  for (auto _ : state) {
    DeckText deck;
    ImportResult result;
    ImportDeckBytes(text, ImportOptions(), LessonEncoding::kEucJp, &result, &deck);
    benchmark::DoNotOptimize(result.entries);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportSeparatorLine)->Range(1 << 16, 1 << 23)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
