/*
 * Writes an HBF font as two files: a bitmap file of fixed-size cells and a text description
 * pointing at it. WriteBitmaps walks every code of the recipe's rows and byte-2 spans, asks the
 * PcfFace for each glyph through the recipe's code mask, and counts glyphs and cells into the
 * WriteResult. Description then uses those counts and the face's metrics and properties to write
 * the header.
 */
#include "tools/hbfmake/HbfWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace hbfmake {

namespace {

// Hex(0x21, 2) gives "0x21" and Hex(0xA1A1, 4) gives "0xA1A1": upper-case, zero-padded to the
// width.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// A property value in double quotes, quotes doubled.
std::string Quoted(const std::string& value) {
  std::string out = "\"";
  for (char c : value) {
    // Line breaks become spaces so the value stays on its own property line.
    if (c == '\n' || c == '\r') c = ' ';
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

bool WriteBitmaps(const FontRecipe& recipe, const PcfFace& face, const std::string& path, WriteResult& result) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  Cell cell;
  for (unsigned row = recipe.firstRow; row <= recipe.lastRow; ++row) {
    for (const Byte2Span& span : recipe.byte2) {
      for (unsigned low = span.first; low <= span.last; ++low) {
        // The cell is written whether or not Render found a glyph, so each code keeps its place in
        // row-major order across the spans; one row of span 0x21-0x7E gives 94 cells.
        if (face.Render(recipe.FontCode(uint16_t(row << 8 | low)), cell)) ++result.glyphs;
        ++result.cells;
        out.write(reinterpret_cast<const char*>(cell.data()), std::streamsize(cell.size()));
      }
    }
  }
  out.close();
  return bool(out);
}

std::string Description(const FontRecipe& recipe, const PcfFace& face, const std::string& sourcePath,
                        const WriteResult& result) {
  const int w = face.CellWidth(), h = face.CellHeight();
  std::ostringstream d;
  std::string fontName = face.Property("FONT");
  if (fontName.empty()) fontName = recipe.source;
  d << "HBF_START_FONT 1.1\n"
    << "HBF_CODE_SCHEME " << recipe.codeScheme << "\n"
    << "FONT " << fontName << "\n"
    << "SIZE " << face.PixelSize() << " 75 75\n"
    << "HBF_BITMAP_BOUNDING_BOX " << w << " " << h << " 0 " << -face.Descent() << "\n"
    << "FONTBOUNDINGBOX " << w << " " << h << " 0 " << -face.Descent() << "\n";
  const std::string copyright = face.Property("COPYRIGHT");
  d << "STARTPROPERTIES " << (copyright.empty() ? 1 : 2) << "\n";
  if (!copyright.empty()) d << "COPYRIGHT " << Quoted(copyright) << "\n";
  d << "NOTICE " << Quoted("made by hbfmake from " + sourcePath) << "\n"
    << "ENDPROPERTIES\n"
    << "CHARS " << result.glyphs << "\n"
    << "HBF_START_BYTE_2_RANGES " << recipe.byte2.size() << "\n";
  for (const Byte2Span& span : recipe.byte2)
    d << "HBF_BYTE_2_RANGE " << Hex(span.first, 2) << "-" << Hex(span.last, 2) << "\n";
  // The code range runs from the first row's first byte 2 to the last row's last, e.g. Big5
  // 0xA140-0xF9FE; byte2 must hold at least one span.
  const unsigned first = unsigned(recipe.firstRow) << 8 | recipe.byte2.front().first;
  const unsigned last = unsigned(recipe.lastRow) << 8 | recipe.byte2.back().last;
  d << "HBF_END_BYTE_2_RANGES\n"
    << "HBF_START_CODE_RANGES 1\n"
    << "HBF_CODE_RANGE " << Hex(first, 4) << "-" << Hex(last, 4) << " " << recipe.bitmapName << " 0\n"
    << "HBF_END_CODE_RANGES\n"
    << "HBF_END_FONT\n";
  return d.str();
}

}  // namespace

bool WriteHbfFont(const FontRecipe& recipe, const PcfFace& face, const std::string& sourcePath,
                  const std::string& outputFolder, WriteResult& result, std::string& error) {
  result = WriteResult();
  const std::string bitmapPath = outputFolder + "/" + recipe.bitmapName;
  // Bitmaps go first because the description's CHARS count comes from the glyphs they found; if
  // they fail, no description is written.
  if (!WriteBitmaps(recipe, face, bitmapPath, result)) {
    error = "cannot write " + bitmapPath;
    return false;
  }
  const std::string hbfPath = outputFolder + "/" + recipe.hbfName;
  std::ofstream out(hbfPath, std::ios::binary | std::ios::trunc);
  out << Description(recipe, face, sourcePath, result);
  out.close();
  if (!out) {
    error = "cannot write " + hbfPath;
    return false;
  }
  return true;
}

}  // namespace hbfmake
