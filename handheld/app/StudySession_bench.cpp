// A session over all of Debian's EDICT (267,426 entries) without a window:
// opening it (deck, state file, stroke marks, first card) and one Right; in
// Spaced mode with every entry answered before, choosing the next card and
// one answer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "handheld/app/SpacedStateFile.h"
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

// EDICT opened in Spaced mode with every entry answered before, about half
// of them due now; the clock stands still.
class SpacedEdict {
 public:
  explicit SpacedEdict(benchmark::State& state) {
    std::wstring lesson;
    if (!EdictLesson(state, &lesson)) return;
    {
      CStudySession counter(view_);
      counter.Open({lesson});
      count_ = counter.GetDeck() ? counter.GetDeck()->GetCount() : 0;
    }
    SpacedFileImage image = SpacedFileImage::Fresh(count_, 90);
    std::mt19937 random(11);
    const uint32_t now = static_cast<uint32_t>(clock_.NowMinutes());
    for (SpacedCard& card : image.cards) {
      card.stability = std::uniform_real_distribution<float>(0.5f, 100.0f)(random);
      card.difficulty = std::uniform_real_distribution<float>(1.0f, 10.0f)(random);
      card.lastReview = now - std::uniform_int_distribution<uint32_t>(1, 200)(random) * 1440;
      card.due = card.lastReview + static_cast<uint32_t>(card.stability * 1440);
      card.state = SpacedState::kReview;
    }
    if (!SaveSpacedStateFile(SpacedStatePathFor(lesson), image)) {
      state.SkipWithError("cannot write the spaced state file");
      return;
    }
    session_.SetClock(clock_);
    session_.StoreMode(MODE_SPACED);
    session_.Open({lesson});
  }
  CStudySession& Session() { return session_; }
  int Count() const { return count_; }

 private:
  QuietView view_;
  CFixedClock clock_{29'000'000, 540};
  CStudySession session_{view_};
  int count_ = 0;
};

void BM_SpacedNextCardOnEdict(benchmark::State& state) {
  SpacedEdict edict(state);
  CStudySession& session = edict.Session();
  for (auto _ : state) {
    if (!session.GetCard()) {
      state.PauseTiming();
      session.StartSession();
      state.ResumeTiming();
    }
    session.NextCard();
  }
  state.counters["entries"] = edict.Count();
  state.counters["due"] = session.GetDueLeft();
}
BENCHMARK(BM_SpacedNextCardOnEdict)->Unit(benchmark::kMicrosecond);

// The whole answer: the weight, the model, the queue and the next card.
void BM_SpacedRightOnEdict(benchmark::State& state) {
  SpacedEdict edict(state);
  CStudySession& session = edict.Session();
  for (auto _ : state) {
    if (!session.GetCard()) {
      state.PauseTiming();
      session.StartSession();
      state.ResumeTiming();
    }
    session.OnRight();
  }
}
BENCHMARK(BM_SpacedRightOnEdict)->Unit(benchmark::kMicrosecond);

}  // namespace
