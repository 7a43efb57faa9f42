// The recipes of the program's pictures: number, size, colour depth and how
// each is painted.
#pragma once

#include <functional>
#include <vector>

#include "tools/picturemake/GlyphPen.h"
#include "tools/picturemake/Image.h"

namespace picturemake {

struct Pens {
  const GlyphPen& brush;  // a brush-written font with kanji and Latin letters
  const GlyphPen& latin;  // a book face for Latin words the brush font lacks
};

struct Picture {
  int number;  // the bitmap resource number; the file is bitmap<number>.bmp
  int width;
  int height;
  int bitsPerPixel;
  std::function<void(Image&, const Pens&)> paint;
};

const std::vector<Picture>& AllPictures();

}  // namespace picturemake
