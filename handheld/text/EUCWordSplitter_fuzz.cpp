// Feeds the word splitter arbitrary bytes, then measures and places the
// words in a rectangle whose width the first byte chooses; every word must
// lie in the buffer and the buffer must never overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "handheld/text/EUCWordSplitter.h"

namespace {

class FuzzMeasurer : public TextMeasurer {
 public:
  void MeasureText(std::u16string_view text, int* width, int* height) override {
    *width = 7 * static_cast<int>(text.size());
    *height = 13;
  }
  int GlyphWidth() override { return 24; }
  int GlyphHeight() override { return 24; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int right = data[0] * 4;
  static EUCWordSplitter splitter;
  splitter.Split(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  if (splitter.BytesInUse() > EUCWordSplitter::kBufferBytes) abort();
  size_t units = 0;
  for (const TextWord& w : splitter.Words()) {
    if (w.length == 0 || w.start != units) abort();
    units += w.length / 2;
  }
  if (units * 2 != splitter.BytesInUse()) abort();
  FuzzMeasurer measurer;
  splitter.Measure(measurer);
  TextRect rect = {0, 0, right, 0};
  splitter.Place(7, rect, kPlaceStorePositions | kPlaceWriteBottom);
  if (!splitter.Words().empty() && rect.bottom < 3) abort();
  return 0;
}
