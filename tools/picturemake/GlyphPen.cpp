/*
 * Renders a line of text through a FreeType outline face into a coverage mask. Each glyph is
 * rendered as an 8-bit grey bitmap and added onto an oversized canvas at a shared baseline, and
 * the canvas is then cropped to the pixels that received ink. WriteToFit calls Write at different
 * pixel sizes to find the largest writing that fits a box. Covers checks that every character maps
 * to a glyph, and every method works on the face that Open loaded.
 */
#include "tools/picturemake/GlyphPen.h"

#include <algorithm>
#include <climits>

namespace picturemake {

bool GlyphPen::Open(const std::string& path, std::string& error) {
  if (!face_.Open(path, error)) return false;
  // Bitmap-only faces are refused, since Write asks for arbitrary pixel sizes.
  if (!FT_IS_SCALABLE(face_.Face())) {
    error = path + " is not an outline font";
    return false;
  }
  return true;
}

bool GlyphPen::Covers(const std::u32string& text) const {
  // Glyph index 0 is the missing glyph; empty text counts as covered.
  return std::all_of(text.begin(), text.end(), [this](char32_t c) { return FT_Get_Char_Index(face_.Face(), c) != 0; });
}

Mask GlyphPen::Write(const std::u32string& text, int pixelSize) const {
  const FT_Face face = face_.Face();
  // A width of 0 makes the width follow the height.
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return {};
  // First pass on a generous canvas at the baseline, then crop to the ink.
  const int margin = pixelSize;
  const int baseline = pixelSize + margin;
  const int canvasWidth = int(text.size()) * pixelSize * 2 + 2 * margin;
  const int canvasHeight = pixelSize * 2 + 2 * margin;
  Mask canvas{canvasWidth, canvasHeight, std::vector<float>(size_t(canvasWidth) * size_t(canvasHeight), 0.0f)};
  int penX = margin;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (char32_t c : text) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    // A missing or failed glyph is skipped without moving the pen.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Only 8-bit grey bitmaps stored top-down are read.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0) continue;
    for (unsigned r = 0; r < bitmap.rows; ++r)
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const float a = bitmap.buffer[size_t(r) * size_t(bitmap.pitch) + col] / 255.0f;
        const int x = penX + slot->bitmap_left + int(col);
        const int y = baseline - slot->bitmap_top + int(r);
        if (a <= 0.0f || x < 0 || y < 0 || x >= canvasWidth || y >= canvasHeight) continue;
        float& cell = canvas.alpha[size_t(y) * size_t(canvasWidth) + size_t(x)];
        // Overlapping glyphs add their coverage, capped at 1.
        cell = std::min(1.0f, cell + a);
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    // The advance is in 26.6 fixed point; the shift drops the fraction.
    penX += int(slot->advance.x >> 6);
  }
  // The bounds still hold their starting extremes when no pixel was inked.
  if (left > right) return {};
  Mask ink{right - left + 1, bottom - top + 1, {}};
  ink.alpha.resize(size_t(ink.width) * size_t(ink.height));
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x) ink.alpha[size_t(y) * size_t(ink.width) + size_t(x)] = canvas.At(left + x, top + y);
  return ink;
}

Mask GlyphPen::WriteToFit(const std::u32string& text, int width, int height) const {
  // Ink grows with the pixel size, so the largest fitting size is found by halving.
  int low = 4, high = std::max(width, height) * 3;
  // Size 4 is the floor; its writing is returned when no larger size fits.
  Mask best = Write(text, low);
  while (low < high) {
    // Rounding up keeps the loop moving: with low 4 and high 5 the middle is 5, so setting low to
    // middle still narrows the range.
    const int middle = (low + high + 1) / 2;
    Mask trial = Write(text, middle);
    // A width of 0 means nothing was inked, so that size is rejected.
    if (trial.width > 0 && trial.width <= width && trial.height <= height) {
      best = std::move(trial);
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return best;
}

}  // namespace picturemake
