/*
 * Opens a bitmap font through the wrapped FreeType face, selects its own charmap and first strike,
 * and derives a fixed cell from the font's ascent, descent and widest advance. Open must succeed
 * before the other methods are used, since PixelSize and Render read the cell size and ascent it
 * stores. Render clears a cell of that size and ORs the glyph's one-bit bitmap into it, placed
 * against the ascent.
 */
#include "tools/hbfmake/PcfFace.h"

#include FT_BDF_H

#include <cstdlib>

namespace hbfmake {

bool PcfFace::Open(const std::string& path, std::string& error) {
  if (!face_.Open(path, error)) return false;
  const FT_Face face = face_.Face();
  // A PCF face has one charmap in the font's own encoding, and FreeType
  // selects none after opening: without this every lookup gives 0.
  if (face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0 || face->num_fixed_sizes < 1 ||
      FT_Select_Size(face, 0) != 0) {
    error = path + " is not a bitmap font with a charmap";
    return false;
  }
  BDF_PropertyRec ascent{}, descent{};
  if (FT_Get_BDF_Property(face, "FONT_ASCENT", &ascent) == 0 &&
      FT_Get_BDF_Property(face, "FONT_DESCENT", &descent) == 0) {
    ascent_ = ascent.u.integer;
    descent_ = descent.u.integer;
  } else {
    // FreeType size metrics are 26.6 fixed point, so shifting by 6 gives whole pixels; the
    // descender is negative and is negated first, e.g. -128 becomes 2.
    ascent_ = int(face->size->metrics.ascender >> 6);
    descent_ = int(-face->size->metrics.descender >> 6);
  }
  cellHeight_ = ascent_ + descent_;
  // The widest advance sets the cell width, so narrower glyphs leave blank columns on the right.
  cellWidth_ = int(face->size->metrics.max_advance >> 6);
  if (cellWidth_ < 1 || cellHeight_ < 1) {
    error = path + " has no usable cell size";
    return false;
  }
  return true;
}

std::string PcfFace::Property(const char* name) const {
  BDF_PropertyRec property{};
  if (FT_Get_BDF_Property(face_.Face(), name, &property) != 0 || property.type != BDF_PROPERTY_TYPE_ATOM ||
      !property.u.atom)
    return std::string();
  return property.u.atom;
}

int PcfFace::PixelSize() const {
  BDF_PropertyRec property{};
  // Only an integer-typed, positive PIXEL_SIZE counts; an atom or a zero falls back to the cell
  // height.
  if (FT_Get_BDF_Property(face_.Face(), "PIXEL_SIZE", &property) == 0 && property.type != BDF_PROPERTY_TYPE_ATOM &&
      property.u.integer > 0)
    return property.u.integer;
  return cellHeight_;
}

bool PcfFace::Render(uint32_t fontCode, Cell& cell) const {
  // Rows are padded to whole bytes: a width of 12 gives 2 bytes a row.
  const int rowBytes = (cellWidth_ + 7) / 8;
  // The cell is cleared before the lookup, so a missing glyph still leaves a blank cell of full
  // size.
  cell.assign(size_t(rowBytes) * size_t(cellHeight_), 0);
  const FT_Face face = face_.Face();
  const FT_UInt index = FT_Get_Char_Index(face, fontCode);
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
  if (bitmap.pitch < 0) return false;  // bottom-up rows: never seen in PCF fonts
  const int pitch = bitmap.pitch;
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    // Row r of the bitmap lands at ascent minus bitmap_top plus r: with ascent 14 and bitmap_top
    // 12, the first row goes to y = 2; rows outside the cell are dropped.
    const int y = ascent_ - slot->bitmap_top + int(r);
    if (y < 0 || y >= cellHeight_) continue;
    const uint8_t* source = bitmap.buffer + size_t(r) * size_t(pitch);
    for (unsigned c = 0; c < bitmap.width; ++c) {
      const int x = slot->bitmap_left + int(c);
      // Bits run from the most significant bit, pixel c at bit 7 - c % 8 of byte c / 8, in both
      // the source and the cell.
      if (x < 0 || x >= cellWidth_ || !(source[c / 8] & (0x80 >> (c % 8)))) continue;
      cell[size_t(y) * rowBytes + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
  }
  return true;
}

}  // namespace hbfmake
