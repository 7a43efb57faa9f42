// bmtool font FILE.hbf: what the study program's HBF reader makes of a font.
#include <cstdio>
#include <memory>

#include "handheld/text/HbfDebugText.h"
#include "handheld/text/HbfFile.h"
#include "platform/fileio/WideText.h"
#include "tools/bmtool/BmToolCommands.h"
#include "tools/bmtool/FontCommand.h"

namespace bmtool {

std::unique_ptr<CHBFFile> OpenFontForTool(const std::string& path) {
  // The capture covers only opening the font; when the reader gives no text, a generic message is
  // printed instead.
  ScopedHbfDebugCapture debug;
  std::unique_ptr<CHBFFile> font = CHBFFile::Open(fileio::Utf8ToWide(path));
  if (!font) {
    if (debug.Texts().empty()) std::fprintf(stderr, "bmtool: cannot open \"%s\"\n", path.c_str());
    for (const std::string& text : debug.Texts()) std::fprintf(stderr, "%s: %s\n", path.c_str(), text.c_str());
  }
  return font;
}

namespace {

void PrintBox(const char* label, const BoundingBox& box) {
  std::printf("%s: %d x %d, displacement %d, %d\n", label, box.width, box.height, box.xDisplacement,
              box.yDisplacement);
}

void PrintFont(const CHBFFile& font) {
  PrintBox("bitmap box", font.GetBitmapBox());
  PrintBox("font box", font.GetFontBox());
  std::printf("glyph bytes: %zu\n", font.BitmapBytes());
  // Count is the number of second-byte values the ranges cover, not the number of ranges.
  std::printf("byte-2 ranges (%lld values):\n", static_cast<long long>(font.Byte2Ranges().Count()));
  for (const HbfByte2Range& r : font.Byte2Ranges().Ranges()) std::printf("  0x%02X-0x%02X\n", r.first, r.last);
  std::printf("code ranges:\n");
  for (const HbfCodeRange& r : font.CodeRanges()) {
    // A code range's glyph count is the linear index of its last code, minus its starting
    // position, plus one: a position of 0 with a last index of 93 gives 94 glyphs.
    const long long glyphs = *font.Byte2Ranges().LinearIndex(r.last) - r.position + 1;
    std::printf("  0x%04X-0x%04X %s offset %ld, %lld glyphs%s%s\n", r.first, r.last,
                fileio::WideToUtf8(r.file->path).c_str(), static_cast<long>(r.offset), glyphs,
                r.transposed ? ", transposed" : "", r.inverted ? ", inverted" : "");
  }
  std::printf("glyphs: %lld\n", static_cast<long long>(font.GlyphCount()));
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when the font will not open (the reasons are already on
// standard error), and 0 after printing.
int FontCommand(const Args& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: bmtool font FILE.hbf\n");
    return 2;
  }
  std::unique_ptr<CHBFFile> font = OpenFontForTool(args[0]);
  if (!font) return 1;
  PrintFont(*font);
  return 0;
}

}  // namespace bmtool
