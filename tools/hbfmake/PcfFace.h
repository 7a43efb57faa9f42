#pragma once
// One bitmap font read with FreeType (PCF, gzip-compressed or not), looked up
// by the font's own character codes and rendered into fixed-size cells.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/freetypeface/FreeTypeFace.h"

namespace hbfmake {

// One glyph cell: rows top down, (width + 7) / 8 bytes a row, ink as 1 bits.
using Cell = std::vector<uint8_t>;

class PcfFace {
 public:
  // Opens the font and selects its first strike and its own charmap; false
  // with a message in `error` when FreeType refuses.
  bool Open(const std::string& path, std::string& error);

  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int Descent() const { return descent_; }
  // The nominal size in pixels (the font's PIXEL_SIZE, else its cell height).
  int PixelSize() const;
  // A property of the font (COPYRIGHT, FONT, ...), empty when it has none.
  std::string Property(const char* name) const;

  // The glyph of `fontCode` (the code in the font's own encoding) drawn on
  // the baseline of its cell; false when the font has no such glyph.
  bool Render(uint32_t fontCode, Cell& cell) const;

 private:
  freetypeface::FreeTypeFace face_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
};

}  // namespace hbfmake
