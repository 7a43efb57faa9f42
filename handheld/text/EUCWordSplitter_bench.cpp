// Splitting, measuring and placing a long meaning of the full-text view.
#include <benchmark/benchmark.h>

#include <string>

#include "handheld/text/EUCWordSplitter.h"

namespace {

// Fixed sizes so the loop times the splitter alone: 6 pixels a character, 13 high, glyphs 16
// square.
class BenchMeasurer : public TextMeasurer {
 public:
  void MeasureText(std::u16string_view text, int* width, int* height) override {
    *width = 6 * static_cast<int>(text.size());
    *height = 13;
  }
  int GlyphWidth() override { return 16; }
  int GlyphHeight() override { return 16; }
};

void BM_SplitAndPlaceFullBuffer(benchmark::State& state) {
  std::string text;
  while (text.size() < 2100) text += "(n) to eat/to drink/to take (medicine) \xBF\xA9\xA4\xD9 ";
  EUCWordSplitter splitter;
  BenchMeasurer measurer;
  for (auto _ : state) {
    splitter.Split(text);
    splitter.Measure(measurer);
    // Place sets the bottom through kPlaceWriteBottom, since the rect is reused each iteration.
    TextRect rect = {0, 0, 226, 0};
    benchmark::DoNotOptimize(splitter.Place(6, rect, kPlaceStorePositions | kPlaceWriteBottom));
  }
}
BENCHMARK(BM_SplitAndPlaceFullBuffer);

}  // namespace
