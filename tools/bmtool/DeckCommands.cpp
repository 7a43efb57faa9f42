// bmtool import IN.txt OUT.kf and bmtool export LESSON...: decks move
// between UTF-8 text and lessons through the same code as Deckwright's.
#include <algorithm>
#include <cstdio>

#include "desktop/editor/DeckFiles.h"
#include "platform/fileio/WideText.h"
#include "tools/bmtool/BmToolCommands.h"

namespace bmtool {

namespace {

// Removes only the first occurrence of the flag. A repeated flag is left behind as a plain word,
// so ImportCommand's check for exactly two remaining words turns it into a usage error.
bool TakeFlag(Args& args, const char* flag) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == flag) {
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

// "--columns 2,1,3" (or "1,-,2" without a reading): false when the option is there without a sound value.
bool TakeColumns(Args& args, ImportColumns* columns) {
  // Only the first "--columns" is handled. When the option is absent, `columns` is left unchanged
  // and the result is true. The option and its value are erased only after they parse, so a bad or
  // missing value leaves both in `args` and the caller prints usage.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--columns") continue;
    if (i + 1 >= args.size() || !ParseImportColumns(args[i + 1], columns)) return false;
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return true;
  }
  return true;
}

}  // namespace

int ImportCommand(const Args& given) {
  Args args = given;
  ImportRequest request;
  request.options.skipBad = TakeFlag(args, "--skip-bad");
  request.replace = TakeFlag(args, "--force");
  // Both flags are taken before the usage check so that giving both is reported, rather than left
  // over as a third word.
  const bool header = TakeFlag(args, "--header"), noHeader = TakeFlag(args, "--no-header");
  request.options.header = header ? HeaderRow::kYes : noHeader ? HeaderRow::kNo : HeaderRow::kDetect;
  // This looks for the option before TakeColumns erases it, so the import is told whether columns
  // were chosen or left to their defaults.
  const bool columns = std::find(args.begin(), args.end(), "--columns") != args.end();
  // The flags and columns are removed first, so `args.size()` counts only IN and OUT.
  if (!TakeColumns(args, &request.options.columns) || args.size() != 2 || (header && noHeader)) {
    std::fprintf(stderr,
                 "usage: bmtool import IN.txt OUT.kf [--columns W,R,M | --columns W,-,M] [--header | --no-header] "
                 "[--skip-bad] [--force]\n");
    return 2;
  }
  request.options.columnsGiven = columns;
  request.input = fileio::Utf8ToWide(args[0]);
  request.output = fileio::Utf8ToWide(args[1]);
  const ImportOutcome outcome = ImportDeckFile(request);
  // Messages are printed on success as well: with --skip-bad, each line left out is still reported
  // here.
  for (const std::string& message : outcome.messages) std::fprintf(stderr, "bmtool import: %s\n", message.c_str());
  if (!outcome.written) return 1;
  std::printf("bmtool import: %d entries written to \"%s\"\n", outcome.entries, args[1].c_str());
  return 0;
}

int ExportCommand(const Args& given) {
  Args args = given;
  const bool weights = TakeFlag(args, "--weights");
  if (args.empty()) {
    std::fprintf(stderr, "usage: bmtool export LESSON... [--weights]\n");
    return 2;
  }
  std::string text;
  std::vector<std::string> messages;
  bool ok = true;
  // Stops at the first lesson that fails. The second argument is true only for the first lesson.
  for (size_t i = 0; i < args.size() && ok; ++i)
    ok = ExportLessonFile(fileio::Utf8ToWide(args[i]), i == 0, weights, &text, &messages);
  for (const std::string& message : messages) std::fprintf(stderr, "bmtool export: %s\n", message.c_str());
  if (!ok) return 1;
  // The text is written only after every lesson was read, so a failure prints its messages and no
  // partial export.
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace bmtool
