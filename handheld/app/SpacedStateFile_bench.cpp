// Writing and reading the spaced state file of a lesson as large as all of
// EDICT (267,426 entries), every entry answered at least once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "handheld/app/SpacedStateFile.h"

namespace {

constexpr int kEdictEntries = 267426;

// Seed 7 makes every run write the same bytes. Each value lies within what DecodeRecord accepts,
// so loading gives kRead: stability 0.5 to 400, difficulty 1 to 10, and due after the answer.
SpacedFileImage EveryEntryReviewed() {
  SpacedFileImage image = SpacedFileImage::Fresh(kEdictEntries, 90);
  std::mt19937 random(7);
  // 29,000,000 minutes, less up to 400 days, stays positive and within the 28-bit last-answer
  // field.
  const uint32_t now = 29'000'000;
  for (SpacedCard& card : image.cards) {
    card.stability = std::uniform_real_distribution<float>(0.5f, 400.0f)(random);
    card.difficulty = std::uniform_real_distribution<float>(1.0f, 10.0f)(random);
    card.lastReview = now - std::uniform_int_distribution<uint32_t>(0, 400 * 1440)(random);
    // Whole days of stability plus one day: S = 3.7 gives a due four days after the answer.
    card.due = card.lastReview + static_cast<uint32_t>(card.stability) * 1440 + 1440;
    card.state = SpacedState::kReview;
  }
  return image;
}

std::wstring BenchPath() {
  const auto folder = std::filesystem::temp_directory_path() / "bm-spaced-bench";
  std::filesystem::create_directories(folder);
  return (folder / "edict.kf.due").wstring();
}

void BM_SaveSpacedStateOfEdictSize(benchmark::State& state) {
  const SpacedFileImage image = EveryEntryReviewed();
  const std::wstring path = BenchPath();
  for (auto _ : state) {
    if (!SaveSpacedStateFile(path, image)) state.SkipWithError("cannot write the state file");
  }
  // Counts the whole file per save: 108 + 16 × 267,426 = 4,278,924 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(kSpacedHeaderSize + kSpacedRecordSize * image.cards.size()));
}
BENCHMARK(BM_SaveSpacedStateOfEdictSize)->Unit(benchmark::kMillisecond);

void BM_LoadSpacedStateOfEdictSize(benchmark::State& state) {
  const std::wstring path = BenchPath();
  // Written once, outside the timed loop, so only loading is measured.
  if (!SaveSpacedStateFile(path, EveryEntryReviewed())) {
    state.SkipWithError("cannot write the state file");
    return;
  }
  SpacedFileImage image;
  for (auto _ : state) {
    const SpacedLoadResult result = LoadSpacedStateFile(path, kEdictEntries, 90, image);
    if (result.outcome != SpacedLoadResult::Outcome::kRead) state.SkipWithError("the state file did not load");
    benchmark::DoNotOptimize(image.cards.data());
  }
}
BENCHMARK(BM_LoadSpacedStateOfEdictSize)->Unit(benchmark::kMillisecond);

}  // namespace
