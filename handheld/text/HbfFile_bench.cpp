// Glyph fetching against its limit: reading the same bytes with plain seeks
// and reads of the file interface.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "handheld/text/HbfFile.h"
#include "platform/fileio/CoreFile.h"

namespace {

// Rows and cells match the font written below: high bytes 0x21 to 0x74 give 84 rows, low bytes
// 0x21 to 0x7E give 94 cells, and 24 x 24 one-bit pixels give 72 bytes per glyph.
constexpr int kRows = 84, kCells = 94, kGlyphBytes = 72;

// A 24 x 24 JIS-shaped font in the temporary folder, written once.
const std::filesystem::path& BenchFont() {
  // The lambda runs once per process, so every benchmark reuses the same two files.
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / "bmcore_bench_hbf";
    std::filesystem::create_directories(f);
    // Every byte is the same, so content plays no part; the file holds 84 * 94 * 72 = 568,512
    // bytes, exactly one glyph per code.
    std::ofstream(f / "b24.bin", std::ios::binary)
        << std::string(size_t(kRows) * kCells * kGlyphBytes, '\x5A');
    std::ofstream(f / "b24.hbf", std::ios::binary)
        << "HBF_START_FONT 1.1\nHBF_CODE_SCHEME JISX0208\nFONT b24\nSIZE 24 75 75\n"
           "HBF_BITMAP_BOUNDING_BOX 24 24 0 -2\nFONTBOUNDINGBOX 24 24 0 -2\n"
           "HBF_START_BYTE_2_RANGES 1\nHBF_BYTE_2_RANGE 0x21-0x7E\nHBF_END_BYTE_2_RANGES\n"
           "HBF_START_CODE_RANGES 1\nHBF_CODE_RANGE 0x2121-0x747E b24.bin 0\nHBF_END_CODE_RANGES\nHBF_END_FONT\n";
    return f;
  }();
  return folder;
}

// Codes spread over the font the way a lesson's characters are.
uint16_t CodeAt(int i) { return uint16_t((0x21 + (i * 7) % kRows) << 8 | (0x21 + (i * 13) % kCells)); }

void BM_HbfGetBitmap(benchmark::State& state) {
  auto font = CHBFFile::Open((BenchFont() / "b24.hbf").wstring());
  // SkipWithError reports the failure and the return leaves before the timing loop.
  if (!font) return state.SkipWithError("bench font did not open");
  std::vector<uint8_t> buffer(font->BitmapBytes());
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(font->GetBitmap(CodeAt(i++), buffer.data()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HbfGetBitmap);

void BM_PlainSeekAndRead(benchmark::State& state) {
  fileio::CoreFile file;
  if (!file.OpenRead((BenchFont() / "b24.bin").wstring())) return state.SkipWithError("bench file did not open");
  std::vector<uint8_t> buffer(kGlyphBytes);
  int i = 0;
  for (auto _ : state) {
    const uint16_t code = CodeAt(i++);
    // The index of the single byte-2 range: code 0x2A2E gives (0x2A - 0x21) * 94 + (0x2E - 0x21) =
    // 859, so the seek goes to 859 * 72 = 61,848.
    const int64_t index = ((code >> 8) - 0x21) * kCells + ((code & 0xFF) - 0x21);
    file.Seek(index * kGlyphBytes);
    benchmark::DoNotOptimize(file.Read(buffer.data(), buffer.size()));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainSeekAndRead);

}  // namespace
