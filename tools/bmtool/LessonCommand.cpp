// bmtool lesson FILE...: loads the files as one deck, as the study program
// opens several lessons, and prints every entry as one JSON object per line.
#include <cstdio>
#include <memory>

#include "handheld/app/LessonDeck.h"
#include "platform/fileio/WideText.h"
#include "tools/bmtool/JsonText.h"
#include "tools/bmtool/LessonCommand.h"

namespace bmtool {

namespace {

std::string JsonCodes(GlyphSpan row) {
  std::string out = "[";
  char code[8];
  for (size_t i = 0; i < row.size(); ++i) {
    std::snprintf(code, sizeof code, "\"%04x\"", row[i].Value());
    out += (i ? "," : "") + std::string(code);
  }
  return out + "]";
}

// One card with the weight the deck holds for it (from its state file, or fresh).
void PrintEntry(const CLessonEntry& entry, float weight) {
  std::string meaning = fileio::WideToUtf8(entry.Meaning());
  std::printf("{\"written\":%s,\"reading\":%s,\"meaning\":%s,\"weight\":%s}\n",
              JsonCodes(entry.Written()).c_str(), JsonCodes(entry.Reading()).c_str(), JsonString(meaning).c_str(),
              JsonNumber(weight).c_str());
}

}  // namespace

int LessonCommand(const Args& args) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: bmtool lesson FILE...\n");
    return 2;
  }
  int status = 0;
  std::unique_ptr<CStudyDeck> deck;
  for (const std::string& name : args) {
    std::wstring path = fileio::Utf8ToWide(name);
    fileio::CoreFile probe;
    if (!probe.OpenRead(path)) {
      // The deck still takes the file (it adds nothing), as the study program does.
      std::fprintf(stderr, "bmtool lesson: cannot open lesson file \"%s\"\n", name.c_str());
      status = 1;
    }
    probe.Close();
    if (!deck)
      deck = std::make_unique<CStudyDeck>(path, StatePathFor(path), 0);
    else
      deck->AddFile(path, StatePathFor(path));
  }
  if (deck->OutOfMemory()) {
    std::fprintf(stderr, "bmtool lesson: not enough memory to load the lessons\n");
    return 1;
  }
  // Right after loading, card i of the queue is entry i, whose weight is i.
  for (int i = 0; i < deck->GetCount(); ++i) PrintEntry(*deck->GetEntry(i), deck->GetWeights().Get(i));
  std::printf("{\"entries\":%d}\n", deck->GetCount());
  return status;
}

}  // namespace bmtool
