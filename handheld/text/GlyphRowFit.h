#pragma once
// How a row of glyphs is fitted into a box: one scale for the whole row,
// enlarging by whole factors only and never shrinking, then the row centred
// or started from an origin. Shared by drawing, flagged drawing, the cell of
// one glyph and hit testing, so that all of them agree to the pixel.

#include <cstdint>

// Values of the alignment that drawing takes.
enum TextAlign : int {
  TEXT_ALIGN_LEFT = 1,
  TEXT_ALIGN_CENTER = 2,
  TEXT_ALIGN_RIGHT = 3,
};

struct GlyphRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  friend bool operator==(const GlyphRect&, const GlyphRect&) = default;
};

// A fitted row: where its glyphs go and how large they are.
class GlyphRowFit {
 public:
  // glyphWidth/glyphHeight: the font's natural glyph size; count: glyphs in
  // the row; x, y, width: the box; usableHeight: the box height left for
  // glyphs; origin: where a row that is not centred starts (minus 4).
  GlyphRowFit(int glyphWidth, int glyphHeight, int count, int x, int y, int width, int usableHeight,
              int align, int origin);

  // The row's natural width: n glyphs with a gap of glyphWidth / 8 between them.
  static int NaturalWidth(int glyphWidth, int count);

  float Scale() const { return scale_; }
  int RowWidth() const { return rowWidth_; }       // scaled
  int GlyphWidth() const { return glyphWidth_; }   // scaled
  int GlyphHeight() const { return glyphHeight_; } // scaled
  int Top() const { return top_; }
  int RowLeft() const { return rowLeft_; }
  int GlyphLeft(int index) const;

 private:
  int count_;
  float scale_;
  int rowWidth_;
  int glyphWidth_;
  int glyphHeight_;
  int top_;
  int rowLeft_;
};

// The cell in which drawing a row of `count` glyphs into the box (x, y, w, h)
// puts glyph `index`.
GlyphRect GlyphCellRect(int glyphWidth, int glyphHeight, int index, int x, int y, int w, int h, int count,
                        int align);

// The first glyph of the row whose cell (edges included) holds (px, py);
// -1 when none does.
int HitTestGlyphCells(int glyphWidth, int glyphHeight, int px, int py, const GlyphRect& box, int count, int align);
