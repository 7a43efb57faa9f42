// bmtool glyph FILE.hbf CODE: one glyph as text art, "#" ink and "." background.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "handheld/text/HbfDebugText.h"
#include "tools/bmtool/FontCommand.h"

namespace bmtool {

namespace {

// Hexadecimal, with or without "0x"; false for anything that is not a 16-bit code.
bool ParseCode(std::string text, uint16_t& code) {
  // A lone "0x" is kept as it is and then fails the digit check, because 'x' is not a hexadecimal
  // digit.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
  // Allowing at most four hexadecimal digits keeps every accepted value within 16 bits: "0x3021"
  // gives 0x3021, and "12345" is refused.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  code = static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 16));
  return true;
}

void PrintGlyph(const uint8_t* bitmap, int width, int height) {
  // Rows are padded to whole bytes, most significant bit first: a width of 12 takes two bytes per
  // row, and column 9 is bit 0x40 of the second byte.
  const int rowBytes = (width + 7) / 8;
  std::string line;
  for (int r = 0; r < height; ++r) {
    line.clear();
    for (int c = 0; c < width; ++c) line += (bitmap[r * rowBytes + c / 8] & (0x80 >> (c % 8))) ? '.' : '#';
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

// Returns 2 for bad arguments, 1 when the font will not open or has no glyph for the code, and 0
// after printing.
int GlyphCommand(const Args& args) {
  uint16_t code = 0;
  if (args.size() != 2 || !ParseCode(args[1], code)) {
    std::fprintf(stderr, "usage: bmtool glyph FILE.hbf CODE (CODE in hexadecimal, for example 3021)\n");
    return 2;
  }
  std::unique_ptr<CHBFFile> font = OpenFontForTool(args[0]);
  if (!font) return 1;
  std::vector<uint8_t> buffer(font->BitmapBytes());
  // A fresh capture for the lookup alone, so texts from opening the font are not reported again
  // here.
  ScopedHbfDebugCapture debug;
  if (!font->GetBitmap(code, buffer.data())) {
    if (debug.Texts().empty())
      std::fprintf(stderr, "%s: no glyph for code 0x%04X (its second byte is outside the font's byte-2 ranges)\n",
                   args[0].c_str(), code);
    for (const std::string& text : debug.Texts()) std::fprintf(stderr, "%s: %s\n", args[0].c_str(), text.c_str());
    return 1;
  }
  PrintGlyph(buffer.data(), font->GetBitmapBox().width, font->GetBitmapBox().height);
  return 0;
}

}  // namespace bmtool
