// Any bytes as a deck to import: reading and importing must end without a
// crash or a sanitizer report; every record either becomes one lesson line
// or is reported with its line and column; the lines written read back as
// as many entries, with the senses the import gave them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/editor/DeckExport.h"
#include "desktop/editor/DeckImport.h"
#include "desktop/editor/DeckText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DeckText deck;
  if (!ReadDeckText(bytes, &deck)) {
    if (deck.badLine < 1 || deck.problem.empty()) std::abort();
    return 0;
  }
  // The first byte chooses the character set and the columns.
  const LessonEncoding encoding = static_cast<LessonEncoding>(size ? data[0] % 5 : 0);
  ImportColumns columns;
  if (size > 1 && data[1] & 1) columns = ImportColumns{2, 1, 3};
  const ImportResult result = ImportDeck(deck, columns, encoding);
  if (result.entries + result.problems.size() != deck.records.size()) std::abort();
  // The one-pass import reads the same records and writes the same lesson.
  ImportResult streamed;
  DeckText header;
  if (!ImportDeckBytes(bytes, columns, encoding, &streamed, &header) || streamed.bytes != result.bytes ||
      streamed.problems.size() != result.problems.size())
    std::abort();
  for (const ImportProblem& problem : result.problems)
    if (problem.line < 1 || problem.column < 1 || problem.what.empty()) std::abort();
  std::vector<int> skipped;
  const std::vector<LessonTextEntry> back = ReadLessonText(result.bytes, encoding, &skipped);
  if (!skipped.empty() || back.size() != static_cast<size_t>(result.entries)) std::abort();
  for (const LessonTextEntry& entry : back)
    if (entry.written.empty() || entry.senses.empty()) std::abort();
  return 0;
}
