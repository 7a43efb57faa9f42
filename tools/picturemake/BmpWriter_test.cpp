// BMP encoding at the three depths the resources use, read back field by field.
#include "tools/picturemake/BmpWriter.h"

#include <gtest/gtest.h>

namespace picturemake {
namespace {

// Little-endian reads, the byte order of every BMP header field.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// A 5 x 3 picture: red top row, green middle row, blue bottom row.
Image Stripes() {
  Image image(5, 3, {0, 0, 0});
  for (int x = 0; x < 5; ++x) {
    image.At(x, 0) = {1, 0, 0};
    image.At(x, 1) = {0, 1, 0};
    image.At(x, 2) = {0, 0, 1};
  }
  return image;
}

// Rows are padded to a multiple of 4 bytes. Five pixels take 15 bytes at 24 bits (16 stored), 10
// at 16 bits (12 stored) and 5 at 8 bits (8 stored). The 8-bit file has three palette entries, one
// for each stripe colour, because Stripes overwrites every black pixel.
TEST(BmpWriter, HeadersGiveSizeDepthAndRowPadding) {
  struct Case {
    int bits;
    uint32_t rowBytes;
    uint32_t paletteEntries;
  };
  for (const Case c : {Case{24, 16, 0}, Case{16, 12, 0}, Case{8, 8, 3}}) {
    SCOPED_TRACE(c.bits);
    const std::vector<uint8_t> bytes = EncodeBmp(Stripes(), c.bits);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Read32(bytes, 2), bytes.size());
    // Pixels start after the 14-byte file header, the 40-byte info header and 4 bytes (B, G, R,
    // reserved) for each palette entry.
    const uint32_t offset = 54 + 4 * c.paletteEntries;
    EXPECT_EQ(Read32(bytes, 10), offset);
    EXPECT_EQ(Read32(bytes, 14), 40u);
    EXPECT_EQ(Read32(bytes, 18), 5u);
    EXPECT_EQ(Read32(bytes, 22), 3u);  // positive: bottom-up rows
    EXPECT_EQ(Read16(bytes, 26), 1);
    EXPECT_EQ(Read16(bytes, 28), c.bits);
    // Compression 0 means uncompressed RGB, and offset 46 holds the count of palette colours used.
    EXPECT_EQ(Read32(bytes, 30), 0u);
    EXPECT_EQ(Read32(bytes, 46), c.paletteEntries);
    EXPECT_EQ(bytes.size(), offset + 3 * c.rowBytes);
  }
}

TEST(BmpWriter, RowsAreStoredBottomUpInEachDepth) {
  const Image image = Stripes();
  const std::vector<uint8_t> b24 = EncodeBmp(image, 24);
  // First stored row is the blue one, as B, G, R.
  EXPECT_EQ(b24[54], 255);
  EXPECT_EQ(b24[55], 0);
  EXPECT_EQ(b24[56], 0);
  // The third stored row begins at 54 + 2 * 16; its byte 2 is the red of the first pixel in the
  // picture's top row.
  EXPECT_EQ(b24[54 + 2 * 16 + 2], 255);  // last stored row: red

  const std::vector<uint8_t> b16 = EncodeBmp(image, 16);
  // In 5-5-5, blue fills bits 0-4, green bits 5-9 and red bits 10-14.
  EXPECT_EQ(Read16(b16, 54), 0x001F);           // blue in 5-5-5
  EXPECT_EQ(Read16(b16, 54 + 12), 0x03E0);      // green
  EXPECT_EQ(Read16(b16, 54 + 2 * 12), 0x7C00);  // red

  const std::vector<uint8_t> b8 = EncodeBmp(image, 8);
  // The 3 palette entries take 12 bytes and each 8-bit row is padded to 8 bytes, so row r's first
  // index is at 66 + 8r.
  const size_t pixels = 54 + 3 * 4;
  for (int row = 0; row < 3; ++row) {
    const uint8_t index = b8[pixels + size_t(row) * 8];
    const size_t entry = 54 + size_t(index) * 4;
    const int expectBlue = row == 0 ? 255 : 0, expectGreen = row == 1 ? 255 : 0, expectRed = row == 2 ? 255 : 0;
    EXPECT_EQ(b8[entry], expectBlue) << row;
    EXPECT_EQ(b8[entry + 1], expectGreen) << row;
    EXPECT_EQ(b8[entry + 2], expectRed) << row;
  }
}

TEST(BmpWriter, PaletteOfManyShadesKeepsEveryPixelClose) {
  // 1000 shades of a paper-like ramp squeezed into 256 entries.
  Image image(100, 10, {0, 0, 0});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 100; ++x) {
      // Red runs from 0.8 to 1.0 (204 to 255 as bytes) over 1000 distinct colours, more than the
      // palette can hold.
      const float t = float(y * 100 + x) / 999.0f;
      image.At(x, y) = {0.8f + 0.2f * t, 0.75f + 0.2f * t, 0.6f + 0.3f * t};
    }
  const std::vector<Rgb> palette = ChoosePalette(image, 256);
  EXPECT_LE(palette.size(), 256u);
  const std::vector<uint8_t> b8 = EncodeBmp(image, 8);
  const uint32_t entries = Read32(b8, 46);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 100; ++x) {
      // Rows of 100 bytes need no padding, and picture row y is stored as row 9 - y.
      const uint8_t index = b8[54 + entries * 4 + size_t(9 - y) * 100 + size_t(x)];
      ASSERT_LT(index, entries);
      const int red = b8[54 + index * 4 + 2];
      EXPECT_NEAR(red, image.At(x, y).r * 255.0f, 3.0f) << x << "," << y;
    }
}

}  // namespace
}  // namespace picturemake
