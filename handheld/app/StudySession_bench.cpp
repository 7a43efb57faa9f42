// A session over all of Debian's EDICT (267,426 entries) without a window:
// opening it (deck, state file, stroke marks, first card) and one Right.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "handheld/app/StudySession.h"
#include "platform/fileio/CoreFile.h"

namespace {

const std::filesystem::path kEdict = "/usr/share/edict/edict";

// A view that paints nothing.
class QuietView : public CSessionView {
 public:
  void DeckOpened(CharsetKind, const std::wstring&) override {}
  void OpenFailed(const std::wstring&) override {}
  void FillRows(const CLessonEntry& card) override { benchmark::DoNotOptimize(&card); }
  void SetRowsShown(bool, bool, bool) override {}
  void ShowKeys(SessionKeys) override {}
  void ClearCanvas() override {}
  void ShowResultPicture(const std::wstring&, int) override {}
  void HidePicture() override {}
  void SetProgress(int, int, int) override {}
  void RedrawCard(CLessonEntry*) override {}
  void FocusKeyButton() override {}
  bool TakeRowFocus(SessionRow, bool) override { return true; }
};

// EDICT copied as a ".kf" lesson into a folder of its own, once.
bool EdictLesson(benchmark::State& state, std::wstring* lesson) {
  if (!std::filesystem::exists(kEdict)) {
    state.SkipWithError("edict is not installed (apt-get install edict)");
    return false;
  }
  const auto folder = std::filesystem::temp_directory_path() / "bm-session-bench";
  std::filesystem::create_directories(folder);
  const auto path = folder / "edict.kf";
  if (!std::filesystem::exists(path)) std::filesystem::copy_file(kEdict, path);
  *lesson = path.wstring();
  return true;
}

void BM_OpenEdictToFirstCard(benchmark::State& state) {
  std::wstring lesson;
  if (!EdictLesson(state, &lesson)) return;
  QuietView view;
  CStudySession session(view);
  for (auto _ : state) {
    session.Open({lesson});
    benchmark::DoNotOptimize(session.GetCard());
  }
  state.counters["entries"] = session.GetDeck() ? session.GetDeck()->GetCount() : 0;
}
BENCHMARK(BM_OpenEdictToFirstCard)->Unit(benchmark::kMillisecond);

void BM_RightOnEdict(benchmark::State& state) {
  std::wstring lesson;
  if (!EdictLesson(state, &lesson)) return;
  QuietView view;
  CStudySession session(view);
  session.Open({lesson});
  for (auto _ : state) {
    if (!session.GetCard()) session.StartSession();
    session.OnRight();
  }
}
BENCHMARK(BM_RightOnEdict)->Unit(benchmark::kMicrosecond);

}  // namespace
