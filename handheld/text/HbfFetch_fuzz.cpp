// Fuzzes glyph fetching: a well-formed description whose box size, options
// and byte-2 ranges come from the input, over a bitmap file of the input's
// bytes, asked for the codes the input lists.
// Input: width, height, options, byte-2 first, byte-2 last, then code pairs
// up to a 0xFF 0xFF marker, then the bitmap bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "handheld/text/HbfFile.h"
#include "handheld/text/HbfFuzzFolder.h"

namespace {

std::string Description(int width, int height, uint8_t options, uint8_t first, uint8_t last) {
  const char* option = (options & 3) == 1 ? " inverted" : (options & 3) == 2 ? " transposed" : (options & 3) == 3 ? " t i" : "";
  std::string d = "HBF_START_FONT 1.1\nHBF_CODE_SCHEME X\nFONT f\nSIZE 16 75 75\n";
  d += "HBF_BITMAP_BOUNDING_BOX " + std::to_string(width) + " " + std::to_string(height) + " 0 0\n";
  d += "FONTBOUNDINGBOX 16 16 0 0\nHBF_START_BYTE_2_RANGES 2\n";
  d += "HBF_BYTE_2_RANGE " + std::to_string(first) + "-" + std::to_string(last) + "\n";
  d += "HBF_BYTE_2_RANGE 250-255\nHBF_END_BYTE_2_RANGES\nHBF_START_CODE_RANGES 2\n";
  char line[160];
  std::snprintf(line, sizeof line, "HBF_CODE_RANGE 0x%02X%02X-0x%02X%02X f.bin 0%s\n", 0x21, first, 0x21, last, option);
  d += line;
  std::snprintf(line, sizeof line, "HBF_CODE_RANGE 0x%02X%02X-0x%02XFF f.bin 0\n", 0x30, first, 0x31);
  d += line;
  return d + "HBF_END_CODE_RANGES\nHBF_END_FONT\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  static const HbfFuzzFolder folder("fuzz_hbf_fetch");
  const int width = 1 + data[0] % 64, height = 1 + data[1] % 64;
  uint8_t first = data[3], last = data[4];
  if (last < first) std::swap(first, last);
  if (last >= 250) last = 249;
  if (first > last) first = last;
  size_t at = 5;
  std::vector<uint16_t> codes;
  while (at + 1 < size && !(data[at] == 0xFF && data[at + 1] == 0xFF) && codes.size() < 64) {
    codes.push_back(uint16_t(data[at] << 8 | data[at + 1]));
    at += 2;
  }
  at = at + 2 <= size ? at + 2 : size;
  std::ofstream(folder.path / "f.hbf", std::ios::binary | std::ios::trunc)
      << Description(width, height, data[2], first, last);
  std::ofstream(folder.path / "f.bin", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + at), std::streamsize(size - at));

  std::unique_ptr<CHBFFile> font = CHBFFile::Open((folder.path / "f.hbf").wstring());
  if (!font) return 0;
  font->SetSeekRetryWait([](unsigned) {});
  std::vector<uint8_t> own(font->BitmapBytes());
  for (uint16_t code : codes) {
    font->GetBitmap(code);
    font->GetBitmap(code, own.data());
  }
  return 0;
}
