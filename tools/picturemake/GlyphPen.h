// Writes text with an outline font through FreeType into coverage masks,
// cropped to the ink so that recipes can place the writing by its real size.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "tools/picturemake/Image.h"

namespace picturemake {

class GlyphPen {
 public:
  GlyphPen() = default;
  GlyphPen(const GlyphPen&) = delete;
  GlyphPen& operator=(const GlyphPen&) = delete;
  ~GlyphPen();

  bool Open(const std::string& path, std::string& error);

  // The text on one line at the given pixel size, cropped to its ink; an
  // empty mask when the font has none of the characters.
  Mask Write(const std::u32string& text, int pixelSize) const;
  // The largest writing of the text whose ink fits width x height.
  Mask WriteToFit(const std::u32string& text, int width, int height) const;
  // Whether the font has a glyph of its own for every character.
  bool Covers(const std::u32string& text) const;

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace picturemake
