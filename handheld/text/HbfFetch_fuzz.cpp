// Fuzzes glyph fetching: a well-formed description whose box size, options
// and byte-2 ranges come from the input, over a bitmap file of the input's
// bytes, asked for the codes the input lists. Every fetch is checked against
// a straightforward reading of the same bitmap bytes.
// Input: width, height, options, byte-2 first, byte-2 last, then code pairs
// (at most 16) up to a 0xFF 0xFF marker, then the bitmap bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "handheld/text/HbfFile.h"
#include "handheld/text/HbfFuzzVolume.h"

namespace {

// The font the description below makes: byte-2 ranges first..last and
// 250..255; range A 0x21first-0x21last with the input's options, range B
// 0x30first-0x31FF plain, both from offset 0 of f.bin.
struct FontShape {
  int width, height;
  bool transposed, inverted;
  uint8_t first, last;
};

const char* OptionWords(uint8_t options) {
  switch (options & 3) {
    case 1: return " inverted";
    case 2: return " transposed";
    case 3: return " t i";
    default: return "";
  }
}

std::string Description(const FontShape& f, uint8_t options) {
  std::string d = "HBF_START_FONT 1.1\nHBF_CODE_SCHEME X\nFONT f\nSIZE 16 75 75\n";
  d += "HBF_BITMAP_BOUNDING_BOX " + std::to_string(f.width) + " " + std::to_string(f.height) + " 0 0\n";
  d += "FONTBOUNDINGBOX 16 16 0 0\nHBF_START_BYTE_2_RANGES 2\n";
  d += "HBF_BYTE_2_RANGE " + std::to_string(f.first) + "-" + std::to_string(f.last) + "\n";
  d += "HBF_BYTE_2_RANGE 250-255\nHBF_END_BYTE_2_RANGES\nHBF_START_CODE_RANGES 2\n";
  char line[160];
  std::snprintf(line, sizeof line, "HBF_CODE_RANGE 0x%02X%02X-0x%02X%02X f.bin 0%s\n", 0x21, f.first, 0x21, f.last,
                OptionWords(options));
  d += line;
  std::snprintf(line, sizeof line, "HBF_CODE_RANGE 0x%02X%02X-0x%02XFF f.bin 0\n", 0x30, f.first, 0x31);
  d += line;
  return d + "HBF_END_CODE_RANGES\nHBF_END_FONT\n";
}

// The linear index of a code, or nothing when its low byte is in no byte-2 range.
std::optional<long> LinearIndex(const FontShape& f, uint16_t code) {
  const int low = code & 0xFF, count = f.last - f.first + 1 + 6;
  long index2;
  if (low >= f.first && low <= f.last)
    index2 = low - f.first;
  else if (low >= 250)
    index2 = f.last - f.first + 1 + (low - 250);
  else
    return std::nullopt;
  return index2 + long(count) * (code >> 8);
}

// The glyph of `code` read by hand from the bitmap bytes, as the format
// describes it; nothing when the reader must refuse the code.
std::optional<std::vector<uint8_t>> ReferenceGlyph(const FontShape& f, const std::vector<uint8_t>& file,
                                                  uint16_t code) {
  const std::optional<long> index = LinearIndex(f, code);
  if (!index) return std::nullopt;
  const uint16_t firstA = uint16_t(0x2100 | f.first), lastA = uint16_t(0x2100 | f.last);
  const uint16_t firstB = uint16_t(0x3000 | f.first), lastB = 0x31FF;
  bool transposed = false, inverted = false;
  uint16_t start;
  if (code >= firstA && code <= lastA) {
    start = firstA;
    transposed = f.transposed;
    inverted = f.inverted;
  } else if (code >= firstB && code <= lastB) {
    start = firstB;
  } else {
    return std::nullopt;
  }
  const size_t rowBytes = (size_t(f.width) + 7) / 8, columnBytes = (size_t(f.height) + 7) / 8;
  const size_t g = transposed ? columnBytes * size_t(f.width) : rowBytes * size_t(f.height);
  size_t at = size_t(*index - *LinearIndex(f, start)) * g;
  if (at + g > file.size()) return std::nullopt;
  std::vector<uint8_t> glyph(rowBytes * size_t(f.height), 0);
  if (!transposed) {
    std::copy(file.begin() + long(at), file.begin() + long(at + g), glyph.begin());
  } else {
    for (int column = 0; column < f.width; ++column) {
      uint8_t byte = 0;
      for (int row = 0; row < f.height; ++row) {
        if (row % 8 == 0) byte = file[at++];
        if (byte & (0x80 >> (row % 8))) glyph[size_t(row) * rowBytes + size_t(column) / 8] |= uint8_t(0x80 >> (column % 8));
      }
    }
  }
  if (!inverted)
    for (uint8_t& b : glyph) b = uint8_t(~b);
  return glyph;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  static HbfFuzzVolume files;
  FontShape shape{1 + data[0] % 64, 1 + data[1] % 64, (data[2] & 3) >= 2, (data[2] & 3) % 2 == 1, data[3], data[4]};
  if (shape.last < shape.first) std::swap(shape.first, shape.last);
  if (shape.last >= 250) shape.last = 249;
  if (shape.first > shape.last) shape.first = shape.last;
  size_t at = 5;
  std::vector<uint16_t> codes;
  while (at + 1 < size && !(data[at] == 0xFF && data[at + 1] == 0xFF) && codes.size() < 16) {
    codes.push_back(uint16_t(data[at] << 8 | data[at + 1]));
    at += 2;
  }
  at = at + 2 <= size ? at + 2 : size;
  const std::vector<uint8_t> bitmaps(data + at, data + size);
  const std::wstring path = files.PutFont(Description(shape, data[2]), bitmaps.data(), bitmaps.size());

  std::unique_ptr<CHBFFile> font = CHBFFile::Open(path);
  if (!font) return 0;
  font->SetSeekRetryWait([](unsigned) {});
  std::vector<uint8_t> own(font->BitmapBytes());
  for (uint16_t code : codes) {
    const uint8_t* fetched = font->GetBitmap(code);
    const std::optional<std::vector<uint8_t>> expected = ReferenceGlyph(shape, bitmaps, code);
    if (bool(fetched) != bool(expected)) __builtin_trap();
    if (fetched && !std::equal(expected->begin(), expected->end(), fetched)) __builtin_trap();
    if (font->GetBitmap(code, own.data()) && (!expected || own != *expected)) __builtin_trap();
  }
  return 0;
}
