// Writes a picture as a Windows BMP file (bottom-up rows, BITMAPINFOHEADER)
// at 24 bits, 16 bits (5-5-5, ordered dithering) or 8 bits (a palette of at
// most 256 colours chosen by median cut).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/picturemake/Image.h"

namespace picturemake {

// The file's bytes; bitsPerPixel is 8, 16 or 24.
std::vector<uint8_t> EncodeBmp(const Image& image, int bitsPerPixel);

bool WriteBmp(const Image& image, int bitsPerPixel, const std::string& path, std::string& error);

// A palette of at most maxColours colours for the image, by median cut.
std::vector<Rgb> ChoosePalette(const Image& image, int maxColours);

}  // namespace picturemake
