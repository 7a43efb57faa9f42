/*
 * Imports a flash-card deck into a lesson file and exports a lesson file as tab-separated text,
 * reporting each problem as a message that starts with the quoted path. ImportDeckFile checks the
 * output's kind, existence and read-only state before reading the input. It then hands the bytes
 * to ImportDeckBytes and writes only when the import passes. ExportLessonFile reads the lesson
 * through ReadLessonText and, when asked, pairs each entry with a weight from its state file.
 */
#include "desktop/editor/DeckFiles.h"

#include "desktop/editor/DeckExport.h"
#include "handheld/app/StateFile.h"
#include "handheld/app/WeightTable.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"

namespace {

// Paths are converted to UTF-8 and quoted so messages can hold them.
std::string Name(const std::wstring& path) { return "\"" + fileio::WideToUtf8(path) + "\""; }

// The lesson's weights, one per entry, as the study program takes them from
// its state file. A file that is there but that the program passes over is
// reported (false, with a message), not exported as fresh weights.
bool StateWeights(const std::wstring& lesson, size_t entries, std::vector<float>* weights, std::string* message) {
  const std::wstring path = StatePathFor(lesson);
  std::string why;
  const std::unique_ptr<CWeightTable> table = ReadLessonWeights(path, static_cast<int>(entries), &why);
  // A non-empty reason, not the returned table, marks failure; the message then names the state
  // file.
  if (!why.empty()) {
    *message = Name(path) + " " + why;
    return false;
  }
  weights->clear();
  for (int i = 0; i < table->GetCount(); ++i) weights->push_back(table->Get(i));
  return true;
}

}  // namespace

ImportOutcome ImportDeckFile(const ImportRequest& request) {
  ImportOutcome outcome;
  LessonEncoding encoding;
  // The output's extension picks the lesson encoding; without one, nothing else is checked.
  if (!LessonEncodingOf(request.output, &encoding)) {
    outcome.messages.push_back(Name(request.output) + ": lessons of this kind hold no imported text "
                               "(use .kf, .jis, .gb, .b5 or .euk)");
    return outcome;
  }
  if (!request.replace && fileio::FileExists(request.output)) {
    outcome.messages.push_back(Name(request.output) + " exists already; nothing written");
    return outcome;
  }
  // Checked after the existence test, so even with replace a read-only output is never
  // overwritten.
  if (fileio::IsFileReadOnly(request.output)) {
    outcome.messages.push_back(Name(request.output) + " is read-only; nothing written");
    return outcome;
  }
  std::string bytes, reason;
  if (!fileio::ReadFileWhole(request.input, &bytes, &reason)) {
    outcome.messages.push_back(Name(request.input) + " cannot be read: " + reason);
    return outcome;
  }
  DeckText deck;
  ImportResult result;
  if (!ImportDeckBytes(bytes, request.options, encoding, &result, &deck)) {
    outcome.messages.push_back(Name(request.input) + ", " + DescribeDeckTextProblem(deck.problem) +
                               "; nothing written");
    return outcome;
  }
  for (const ImportProblem& problem : result.problems)
    outcome.messages.push_back(Name(request.input) + ", " + DescribeImportProblem(problem));
  // Every problem is reported first; with skipBad the failing lines were left out of result.bytes
  // and the import goes on.
  if (!result.problems.empty() && !request.options.skipBad) {
    outcome.messages.push_back(std::to_string(result.problems.size()) + " line(s) cannot be imported; nothing written");
    return outcome;
  }
  // A header row alone, or only bad lines, yields zero entries and writes nothing.
  if (result.entries == 0) {
    outcome.messages.push_back(Name(request.input) + " holds no card to import; nothing written");
    return outcome;
  }
  if (!fileio::WriteFileWhole(request.output, result.bytes, false, &reason)) {
    outcome.messages.push_back(Name(request.output) + " cannot be written: " + reason + "; nothing written");
    return outcome;
  }
  // written and entries are set only here, so every earlier return reports nothing written.
  outcome.written = true;
  outcome.entries = result.entries;
  return outcome;
}

bool ExportLessonFile(const std::wstring& lesson, bool header, bool weights, std::string* text,
                      std::vector<std::string>* messages) {
  LessonEncoding encoding;
  if (!LessonEncodingOf(lesson, &encoding)) {
    messages->push_back(Name(lesson) + ": lessons of this kind hold no text to export");
    return false;
  }
  std::string bytes, reason;
  if (!fileio::ReadFileWhole(lesson, &bytes, &reason)) {
    messages->push_back(Name(lesson) + " cannot be read: " + reason);
    return false;
  }
  std::vector<int> skipped;
  const std::vector<LessonTextEntry> entries = ReadLessonText(bytes, encoding, &skipped);
  // Lines that are no entries are reported but do not stop the export.
  for (int line : skipped) messages->push_back(Name(lesson) + ", line " + std::to_string(line) + ": not an entry; left out");
  std::vector<float> table;
  std::string problem;
  // Weights are checked before anything is appended, so a failure leaves *text as it was; text is
  // only appended to, never cleared.
  if (weights && !StateWeights(lesson, entries.size(), &table, &problem)) {
    messages->push_back(problem);
    return false;
  }
  if (header) *text += ExportHeader(weights);
  for (size_t i = 0; i < entries.size(); ++i) *text += ExportLine(entries[i], weights ? &table[i] : nullptr);
  return true;
}
