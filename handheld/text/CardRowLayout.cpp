/*
 * Computes a card row's geometry without any window: the button size from the dialog base unit,
 * the split between content and button, and the glyph-row fit test.
 */
#include "handheld/text/CardRowLayout.h"

#include <algorithm>

#include "handheld/text/GlyphRowFit.h"

int MoreButtonWidth(int dialogBaseUnitX) { return 3 * dialogBaseUnitX; }

// Integer sixth of the unit: 24 gives 4 and 8 gives 1, while any unit under 6 would give 0 and is
// raised to 1.
int MoreButtonGap(int dialogBaseUnitX) { return std::max(1, dialogBaseUnitX / 6); }

CardRowLayout LayoutCardRow(int width, int height, int buttonWidth, int gap, bool shown, bool fits) {
  CardRowLayout layout;
  layout.buttonVisible = shown && !fits;
  if (!layout.buttonVisible) {
    layout.content = {0, 0, width, height};
    return layout;
  }
  // A row narrower than its button keeps an empty content control rather
  // than one of negative width.
  layout.content = {0, 0, std::max(0, width - buttonWidth - gap), height};
  layout.button = {width - buttonWidth, 0, buttonWidth, height};
  return layout;
}

bool GlyphRowFits(int glyphWidth, int glyphHeight, int count, int clientWidth, int usableHeight, int scrollOffset) {
  if (count < 1) return true;
  const GlyphRowFit fit(glyphWidth, glyphHeight, count, 0, 0, clientWidth, usableHeight, TEXT_ALIGN_LEFT, 0);
  // The long long sum keeps the offset plus 4 from overflowing int.
  return static_cast<long long>(fit.RowWidth()) + scrollOffset + 4 < clientWidth;
}
