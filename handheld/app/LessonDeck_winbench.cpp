// Loading lessons as the study program does under Wine: a made word lesson
// from the data folder, and all of Debian's EDICT (267,426 entries) as one
// lesson, each into a study deck with its state file.
#include <cstdlib>
#include <cstdio>
#include <string>

#include "handheld/app/LessonDeck.h"
#include "platform/fileio/WideText.h"
#include "platform/winbench/WinBench.h"

namespace {

void LoadLesson(winbench::Run& run, const std::wstring& path) {
  if (!fileio::FileExists(path)) {
    run.SetLabel("missing: " + fileio::WideToUtf8(path));
    return;
  }
  int entries = 0;
  while (run.KeepRunning()) {
    CStudyDeck deck(path, path + L".bench.st", 0);
    entries = deck.GetCount();
  }
  run.SetLabel(std::to_string(entries) + " entries");
}

std::wstring DataFile(const char* name) {
  const char* folder = std::getenv("BM_DATA_DIR");
  return fileio::Utf8ToWide(std::string(folder ? folder : ".") + "\\" + name);
}

}  // namespace

BM_WINBENCH(LoadWordsGrade6) { LoadLesson(run, DataFile("words-grade6.kf")); }

// EDICT has no extension of its own, which reads as EUC-JP like ".kf".
BM_WINBENCH(LoadEdictAsOneLesson) { LoadLesson(run, L"Z:\\usr\\share\\edict\\edict"); }
