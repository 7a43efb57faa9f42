/*
 * Fits a row of glyphs into a box, and every placement is taken from one GlyphRowFit so that
 * drawing, single cells and hit tests agree. The constructor picks one scale from the width and
 * height ratios, then derives scaled sizes, the top and the row's left edge. GlyphCellRect and
 * HitTestGlyphCells rebuild the same fit from a box whose height loses 6 margin pixels.
 */
#include "handheld/text/GlyphRowFit.h"

#include <cmath>
#include <limits>

namespace {

// The integer part of a float, held inside int's range (huge boxes and
// empty rows must not make the conversion undefined).
int Whole(float value) {
  if (std::isnan(value)) return 0;
  // From the largest float below 2^31 upward the value maps to INT_MAX.
  if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Compared to two decimal places; the vertical scale wins a tie. Enlarged
// by whole factors only, never shrunk.
float ChooseScale(float sx, float sy) {
  // With sx 1.996 and sy 2.0, 199 < 200 picks sx, then 199 > 100 cuts it to 1. With sx 0.5 the
  // result is raised to 1.
  float t = Whole(sx * 100.0f) < Whole(sy * 100.0f) ? sx : sy;
  if (Whole(t * 100.0f) > 100) t = static_cast<float>(Whole(t));
  if (t < 1.0f || std::isnan(t)) t = 1.0f;
  return t;
}

}  // namespace

int GlyphRowFit::NaturalWidth(int glyphWidth, int count) {
  const long long gaps = count < 1 ? 0 : count - 1;
  // 64-bit arithmetic keeps a long row from overflowing before it is clamped to INT_MAX.
  const long long width = static_cast<long long>(count) * glyphWidth + static_cast<long long>(glyphWidth / 8) * gaps;
  return width > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(width);
}

GlyphRowFit::GlyphRowFit(int glyphWidth, int glyphHeight, int count, int x, int y, int width, int usableHeight,
                         int align, int origin)
    : count_(count) {
  const int natural = NaturalWidth(glyphWidth, count);
  // An empty row or an empty font has nothing to scale.
  const float sx = natural > 0 ? static_cast<float>(width - 8) / static_cast<float>(natural) : 1.0f;
  const float sy = glyphHeight > 0 ? static_cast<float>(usableHeight) / static_cast<float>(glyphHeight) : 1.0f;
  scale_ = ChooseScale(sx, sy);
  rowWidth_ = Whole(static_cast<float>(natural) * scale_);
  glyphWidth_ = Whole(static_cast<float>(glyphWidth) * scale_);
  glyphHeight_ = Whole(static_cast<float>(glyphHeight) * scale_);
  top_ = y + 3 + Whole((static_cast<float>(usableHeight) - static_cast<float>(glyphHeight) * scale_) / 2.0f);
  // Glyphs 16 square, 3 of them, width 120 and usable height 40: sx = 112 / 52 ≈ 2.15 and sy =
  // 2.5, so the scale is 2, the row is 104 wide, top is y + 7, and a centred row starts at x + 8.
  // Any alignment other than centre starts at origin + 4.
  rowLeft_ = align == TEXT_ALIGN_CENTER ? x + (width - rowWidth_) / 2 : origin + 4;
}

int GlyphRowFit::GlyphLeft(int index) const {
  if (count_ < 1) return rowLeft_;
  // Glyphs are spread evenly over the scaled row: 104 / 3 puts glyph 1 at +34 and glyph 2 at +69.
  return rowLeft_ + Whole(static_cast<float>(index) * (static_cast<float>(rowWidth_) / static_cast<float>(count_)));
}

GlyphRect GlyphCellRect(int glyphWidth, int glyphHeight, int index, int x, int y, int w, int h, int count,
                        int align) {
  // Taking 6 from h leaves the 3-pixel margins above and below.
  GlyphRowFit fit(glyphWidth, glyphHeight, count, x, y, w, h - 6, align, 0);
  GlyphRect cell;
  cell.left = fit.GlyphLeft(index);
  cell.top = y + 3 + (h - fit.GlyphHeight() - 6) / 2;
  cell.right = cell.left + fit.GlyphWidth();
  cell.bottom = cell.top + fit.GlyphHeight();
  return cell;
}

int HitTestGlyphCells(int glyphWidth, int glyphHeight, int px, int py, const GlyphRect& box, int count, int align) {
  for (int i = 0; i < count; ++i) {
    GlyphRect cell = GlyphCellRect(glyphWidth, glyphHeight, i, box.left, box.top, box.right - box.left,
                                   box.bottom - box.top, count, align);
    // Edges are inclusive, so on an edge shared by two cells the lower index wins.
    if (cell.Contains(px, py)) return i;
  }
  return -1;
}
