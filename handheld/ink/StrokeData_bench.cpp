// Opening a big lesson marks every written character with its stroke data:
// MarkStrokeData over a deck of Debian's whole edict (about 180,000 entries)
// against the real stroke files. Target: well under a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "handheld/app/LessonDeck.h"
#include "handheld/ink/StrokeMarker.h"
#include "platform/fileio/WideText.h"

namespace {

constexpr char kEdict[] = "/usr/share/edict/edict";

std::wstring DataFolder() {
  const char* env = std::getenv("BM_DATA_DIR");
  return fileio::Utf8ToWide(env && *env ? env : BM_DEFAULT_DATA_DIR);
}

// Loaded once: the deck load has its own benchmark.
CLessonDeck* EdictDeck() {
  static std::unique_ptr<CLessonDeck> deck = [] {
    return std::filesystem::exists(kEdict) ? std::make_unique<CLessonDeck>(fileio::Utf8ToWide(kEdict), 0) : nullptr;
  }();
  return deck.get();
}

bool Ready(benchmark::State& state) {
  if (!EdictDeck()) {
    state.SkipWithError("edict is not installed (Debian package edict)");
    return false;
  }
  if (!std::filesystem::exists(std::filesystem::path(fileio::WideToUtf8(DataFolder())) / "feedback.ind")) {
    state.SkipWithError("no stroke files: build the data target or set BM_DATA_DIR");
    return false;
  }
  return true;
}

void BM_MarkStrokeDataEdict(benchmark::State& state) {
  if (!Ready(state)) return;
  CLessonDeck& deck = *EdictDeck();
  size_t characters = 0;
  for (int i = 0; i < deck.GetCount(); ++i) characters += deck.GetEntry(i)->Written().size();
  for (auto _ : state) {
    MarkStrokeData(deck, L"strokes", L"lgstrokes", L"feedback", {DataFolder()});
    benchmark::DoNotOptimize(deck.GetEntry(0)->WrittenFlags().data());
  }
  state.counters["entries"] = deck.GetCount();
  state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_MarkStrokeDataEdict)->Unit(benchmark::kMillisecond);

// One lookup as the character display and the judge make it: open the index,
// binary-search it on disk, close it.
void BM_FindStrokeRecordOnDisk(benchmark::State& state) {
  if (!Ready(state)) return;
  const DataFolders folders = {DataFolder()};
  uint32_t key = 0x3021;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindStrokeRecord(key, L"lgstrokes.ind", folders));
    key = key == 0x4F53 ? 0x3021 : key + 1;
  }
}
BENCHMARK(BM_FindStrokeRecordOnDisk);

}  // namespace
