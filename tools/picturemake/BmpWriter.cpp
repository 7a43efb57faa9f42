/*
 * Turns an Image of floating-point colours into BMP bytes at 24, 16 or 8 bits per pixel and writes
 * them to a file. 24 bits store each channel rounded to 8 bits; 16 bits store 5-5-5 with a 4x4
 * ordered dither; 8 bits build a palette of up to 256 colours by median cut over all pixels and
 * map each pixel to its nearest palette entry. EncodeBmp writes both headers, the palette and the
 * padded rows bottom-up, and WriteBmp only saves those bytes.
 */
#include "tools/picturemake/BmpWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace picturemake {

namespace {

struct Colour8 {
  uint8_t r, g, b;
};

// With levels 32, a value of 0.5 scales to 15.5; a dither of -0.3 makes 15.2, which rounds to 15,
// and the result is clamped to 0..31.
uint8_t Channel(float value, int levels, float dither) {
  // value 0..1 to 0..levels-1, with the dither threshold in -0.5..0.5.
  const float scaled = std::clamp(value, 0.0f, 1.0f) * float(levels - 1) + dither;
  return uint8_t(std::clamp(int(std::lround(scaled)), 0, levels - 1));
}

Colour8 To8(Rgb c) { return {Channel(c.r, 256, 0), Channel(c.g, 256, 0), Channel(c.b, 256, 0)}; }

// Values are written little-endian, as BMP headers require.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) { Put16(out, v & 0xFFFF), Put16(out, v >> 16); }

float Bayer4(int x, int y) {
  static const int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Each of the 16 entries maps to the middle of its sixteenth, minus 0.5: entry 0 gives -0.46875
  // and entry 15 gives 0.46875.
  return (float(matrix[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

size_t Nearest(const std::vector<Colour8>& palette, Colour8 c) {
  size_t best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
    // Squared differences are weighted 3, 4 and 2, so green differences count most; on a tie the
    // earlier entry is kept.
    const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

}  // namespace

// Median cut: all pixels start in one box over the pixel list, and each split sorts a box's range
// in place, so every box stays a contiguous range.
std::vector<Rgb> ChoosePalette(const Image& image, int maxColours) {
  std::vector<Colour8> pixels;
  pixels.reserve(size_t(image.Width()) * size_t(image.Height()));
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) pixels.push_back(To8(image.At(x, y)));
  // Boxes are ranges of the pixel list; the box with the widest channel is
  // split at its median until there are enough boxes or none can be split.
  struct Box {
    size_t begin, end;
  };
  auto widest = [&](const Box& box, int& channel) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i) {
      const uint8_t v[3] = {pixels[i].r, pixels[i].g, pixels[i].b};
      for (int c = 0; c < 3; ++c) lo[c] = std::min<int>(lo[c], v[c]), hi[c] = std::max<int>(hi[c], v[c]);
    }
    channel = 0;
    for (int c = 1; c < 3; ++c)
      if (hi[c] - lo[c] > hi[channel] - lo[channel]) channel = c;
    return hi[channel] - lo[channel];
  };
  std::vector<Box> boxes{{0, pixels.size()}};
  // The loop can stop early when no box has more than one colour left.
  while (int(boxes.size()) < maxColours) {
    size_t pick = boxes.size();
    int pickRange = 0, pickChannel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      int channel = 0;
      // A one-pixel box or a box whose widest range is 0 has a single colour and is never picked.
      const int range = boxes[i].end - boxes[i].begin > 1 ? widest(boxes[i], channel) : 0;
      if (range > pickRange) pick = i, pickRange = range, pickChannel = channel;
    }
    if (pick == boxes.size()) break;
    Box box = boxes[pick];
    auto key = [pickChannel](const Colour8& c) { return pickChannel == 0 ? c.r : pickChannel == 1 ? c.g : c.b; };
    // Split where the channel's value changes nearest the median, so that
    // no colour lands in two boxes.
    std::sort(pixels.begin() + long(box.begin), pixels.begin() + long(box.end),
              [&](const Colour8& a, const Colour8& b) { return key(a) < key(b); });
    const size_t median = box.begin + (box.end - box.begin) / 2;
    size_t middle = box.end;
    // The search moves outward from the median until it finds a change of the key; with keys 5, 5,
    // 5, 9 and median 2, it splits at 3, the first 9.
    for (size_t distance = 0; middle == box.end; ++distance) {
      if (median >= box.begin + distance + 1 && key(pixels[median - distance - 1]) != key(pixels[median - distance]))
        middle = median - distance;
      else if (median + distance + 1 < box.end && key(pixels[median + distance]) != key(pixels[median + distance + 1]))
        middle = median + distance + 1;
    }
    boxes[pick] = {box.begin, middle};
    boxes.push_back({middle, box.end});
  }
  std::vector<Rgb> palette;
  for (const Box& box : boxes) {
    if (box.begin == box.end) continue;
    double r = 0, g = 0, b = 0;
    for (size_t i = box.begin; i < box.end; ++i) r += pixels[i].r, g += pixels[i].g, b += pixels[i].b;
    // Dividing the sums by the count times 255 gives the box's mean colour back in 0..1.
    const double n = double(box.end - box.begin) * 255.0;
    palette.push_back({float(r / n), float(g / n), float(b / n)});
  }
  return palette;
}

std::vector<uint8_t> EncodeBmp(const Image& image, int bitsPerPixel) {
  const int w = image.Width(), h = image.Height();
  // Rows are padded to 4 bytes: a width of 10 at 24 bits gives 30 bytes, rounded up to 32.
  const uint32_t rowBytes = uint32_t((w * bitsPerPixel + 31) / 32 * 4);
  std::vector<Colour8> palette;
  if (bitsPerPixel == 8) {
    for (Rgb c : ChoosePalette(image, 256)) palette.push_back(To8(c));
  }
  const uint32_t paletteBytes = uint32_t(palette.size() * 4);
  // The pixels start after the 14-byte file header, the 40-byte info header and 4 bytes per
  // palette entry.
  const uint32_t offset = 14 + 40 + paletteBytes;
  std::vector<uint8_t> out;
  out.reserve(offset + rowBytes * uint32_t(h));
  // BITMAPFILEHEADER
  out.push_back('B'), out.push_back('M');
  Put32(out, offset + rowBytes * uint32_t(h));
  Put32(out, 0);
  Put32(out, offset);
  // BITMAPINFOHEADER: 16 bits with BI_RGB means 5-5-5.
  Put32(out, 40);
  Put32(out, uint32_t(w));
  // A positive height means the rows are stored bottom-up, which is why the row loop starts at h -
  // 1.
  Put32(out, uint32_t(h));
  Put16(out, 1);
  Put16(out, uint16_t(bitsPerPixel));
  Put32(out, 0);  // BI_RGB
  Put32(out, rowBytes * uint32_t(h));
  Put32(out, 2835), Put32(out, 2835);  // 72 dpi
  // The number of palette colours used, 0 when there is no palette.
  Put32(out, uint32_t(palette.size()));
  Put32(out, 0);
  // Palette entries are stored blue, green, red, then a zero byte.
  for (Colour8 c : palette) out.push_back(c.b), out.push_back(c.g), out.push_back(c.r), out.push_back(0);
  for (int y = h - 1; y >= 0; --y) {
    const size_t rowStart = out.size();
    for (int x = 0; x < w; ++x) {
      const Rgb p = image.At(x, y);
      if (bitsPerPixel == 24) {
        const Colour8 c = To8(p);
        out.push_back(c.b), out.push_back(c.g), out.push_back(c.r);
      } else if (bitsPerPixel == 16) {
        const float d = Bayer4(x, y);
        Put16(out, uint16_t(Channel(p.r, 32, d) << 10 | Channel(p.g, 32, d) << 5 | Channel(p.b, 32, d)));
      } else {
        // Any depth other than 24 or 16 takes this branch and writes palette indexes.
        out.push_back(uint8_t(Nearest(palette, To8(p))));
      }
    }
    // Padding each row up to rowBytes with zeros keeps every row at the 4-byte boundary.
    out.resize(rowStart + rowBytes, 0);
  }
  return out;
}

bool WriteBmp(const Image& image, int bitsPerPixel, const std::string& path, std::string& error) {
  const std::vector<uint8_t> bytes = EncodeBmp(image, bitsPerPixel);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes the bytes, so a failed write is caught by the check that follows.
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace picturemake
