// Any bytes as a deck to import: reading and importing must end without a
// crash or a sanitizer report; every record either becomes one lesson line
// or is reported with its line and column; the lines written read back as
// the entries the import meant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "desktop/editor/DeckExport.h"
#include "desktop/editor/DeckImport.h"
#include "desktop/editor/DeckText.h"

namespace {

// One character set of each kind for the whole run, as a long import holds
// one: making one per input would cost more than the import itself.
CLessonCharset& Charset(LessonEncoding encoding) {
  static std::unique_ptr<CLessonCharset> sets[5];
  std::unique_ptr<CLessonCharset>& set = sets[static_cast<int>(encoding)];
  if (!set) set = std::make_unique<CLessonCharset>(encoding);
  return *set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte chooses the character set, the columns and the options.
  const LessonEncoding encoding = static_cast<LessonEncoding>(size ? data[0] % 5 : 0);
  ImportOptions options;
  options.keepEntries = true;
  if (size > 1 && data[1] & 1) options.columns = ImportColumns{2, 1, 3};
  if (size > 1 && data[1] & 2) options.columns = ImportColumns{1, 0, 2};
  if (size > 1 && data[1] & 4) options.skipBad = true;
  if (size > 1 && data[1] & 8) options.header = HeaderRow::kNo;
  options.columnsGiven = size > 1 && (data[1] & 3);
  CLessonCharset& charset = Charset(encoding);
  ImportResult result;
  DeckText deck;
  if (!ImportDeckBytes(bytes, options, charset, &result, &deck)) {
    if (deck.problem.place.line < 1 || deck.problem.place.column < 1 || deck.problem.what.empty()) std::abort();
    return 0;
  }
  for (const ImportProblem& problem : result.problems)
    if (problem.place.line < 1 || problem.place.column < 1 || problem.what.empty()) std::abort();
  if (result.kept.size() != static_cast<size_t>(result.entries)) std::abort();
  // Every line written reads back as the entry the import meant.
  CLessonLine reader(charset);
  size_t entry = 0;
  for (size_t start = 0; start < result.bytes.size(); ++entry) {
    const size_t end = result.bytes.find("\r\n", start);
    if (end == std::string::npos || entry >= result.kept.size()) std::abort();
    LessonTextEntry back;
    if (!reader.Read(std::string_view(result.bytes).substr(start, end - start), &back)) std::abort();
    const LessonTextEntry& meant = result.kept[entry];
    // An empty meaning is written "//", which reads back as one empty sense.
    const bool senses = meant.senses.empty() ? back.senses == std::vector<std::u32string>{U""} : back.senses == meant.senses;
    if (back.written != meant.written || back.reading != meant.reading || !senses) std::abort();
    start = end + 2;
  }
  if (entry != result.kept.size()) std::abort();
  return 0;
}
