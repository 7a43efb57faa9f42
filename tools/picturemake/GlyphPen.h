// Writes text with an outline font through FreeType into coverage masks,
// cropped to the ink so that recipes can place the writing by its real size.
#pragma once

#include <string>

#include "tools/freetypeface/FreeTypeFace.h"
#include "tools/picturemake/Image.h"

namespace picturemake {

class GlyphPen {
 public:
  bool Open(const std::string& path, std::string& error);

  // The text on one line at the given pixel size, cropped to its ink; an
  // empty mask when the font has none of the characters.
  Mask Write(const std::u32string& text, int pixelSize) const;
  // The largest writing of the text whose ink fits width x height.
  Mask WriteToFit(const std::u32string& text, int width, int height) const;
  // Whether the font has a glyph of its own for every character.
  bool Covers(const std::u32string& text) const;

 private:
  freetypeface::FreeTypeFace face_;
};

}  // namespace picturemake
