// Judging one stroke when the stylus lifts, files opened and read as the
// program does, against the real stroke files: the last stroke of 議 (20
// strokes), with the nineteen before it on a 240 x 100 canvas. Target: far
// inside one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/StrictStrokeJudge.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"

namespace {

constexpr uint32_t kKey = 0x3544;  // 議

DataFolders Folders() {
  const char* env = std::getenv("BM_DATA_DIR");
  return {fileio::Utf8ToWide(env && *env ? env : BM_DEFAULT_DATA_DIR)};
}

// The character's strokes as a stylus left them in the canvas's box.
std::vector<std::vector<StrokePoint>> CanvasStrokes() {
  std::vector<std::vector<StrokePoint>> canvas;
  fileio::CoreFile file;
  const DataFolders folders = Folders();
  if (!OpenStrokeRecord(FindStrokeRecord(kKey, L"lgstrokes.ind", folders), L"lgstrokes.dat", folders, file))
    return canvas;
  CCharStrokes strokes;
  if (!strokes.Read(file, false)) return canvas;
  for (const ShapeLine& path : ToGridPaths(strokes)) {
    std::vector<StrokePoint> points;
    for (const ShapePoint& p : path) points.push_back({int32_t(70 + p.x * 100 / 24), int32_t(p.y * 100 / 24)});
    canvas.push_back(points);
  }
  return canvas;
}

struct Setup {
  std::vector<std::vector<StrokePoint>> strokes = CanvasStrokes();
  std::vector<const std::vector<StrokePoint>*> pointers;
  StrokeCard card{{kKey}, {3}};
  Setup() {
    for (const auto& s : strokes) pointers.push_back(&s);
  }
};

bool Ready(benchmark::State& state, const Setup& setup) {
  if (setup.strokes.size() < 2) {
    state.SkipWithError("no stroke files: build the data target or set BM_DATA_DIR");
    return false;
  }
  return true;
}

void BM_JudgeLastStrokeByDirection(benchmark::State& state) {
  const Setup setup;
  if (!Ready(state, setup)) return;
  const CStrokeJudge judge(Folders(), L"feedback.ind", L"feedback.dat");
  const unsigned k = unsigned(setup.strokes.size() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(judge.JudgeCardStroke(setup.strokes[k], k, setup.card));
}
BENCHMARK(BM_JudgeLastStrokeByDirection)->Unit(benchmark::kMicrosecond);

void BM_JudgeLastStrokeStrictly(benchmark::State& state) {
  const Setup setup;
  if (!Ready(state, setup)) return;
  const CStrictStrokeJudge judge(Folders(), L"feedback.ind", L"feedback.dat", L"lgstrokes.ind", L"lgstrokes.dat");
  const unsigned k = unsigned(setup.strokes.size() - 1);
  StrictJudgement judgement;
  for (auto _ : state) {
    judgement = judge.JudgeCardStroke(setup.pointers, k, setup.card, 240, 100);
    benchmark::DoNotOptimize(judgement);
  }
  if (judgement.verdict != kVerdictCorrect) state.SkipWithError("the stroke as stored was not judged correct");
}
BENCHMARK(BM_JudgeLastStrokeStrictly)->Unit(benchmark::kMicrosecond);

// The same stroke by a judge that has read nothing yet: the card's records
// and paths read from the files, as for the first stroke of a new card.
void BM_JudgeLastStrokeStrictlyFromTheFiles(benchmark::State& state) {
  const Setup setup;
  if (!Ready(state, setup)) return;
  const unsigned k = unsigned(setup.strokes.size() - 1);
  StrictJudgement judgement;
  for (auto _ : state) {
    const CStrictStrokeJudge judge(Folders(), L"feedback.ind", L"feedback.dat", L"lgstrokes.ind", L"lgstrokes.dat");
    judgement = judge.JudgeCardStroke(setup.pointers, k, setup.card, 240, 100);
    benchmark::DoNotOptimize(judgement);
  }
  if (judgement.verdict != kVerdictCorrect) state.SkipWithError("the stroke as stored was not judged correct");
}
BENCHMARK(BM_JudgeLastStrokeStrictlyFromTheFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
