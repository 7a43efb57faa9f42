#pragma once
// The geometry of a card row, apart from any window: the content control at
// the left and the "..." button at the right, shown exactly when the row is
// shown and its text does not fit; and the fits test of the written-form and
// reading rows.

struct RowBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const RowBox&, const RowBox&) = default;
};

struct CardRowLayout {
  RowBox content;
  RowBox button;
  bool buttonVisible = false;
  friend bool operator==(const CardRowLayout&, const CardRowLayout&) = default;
};

// Button width: three horizontal dialog base units; gap: a sixth of one
// unit, at least 1.
int MoreButtonWidth(int dialogBaseUnitX);
int MoreButtonGap(int dialogBaseUnitX);

CardRowLayout LayoutCardRow(int width, int height, int buttonWidth, int gap, bool shown, bool fits);

// Whether a glyph row of `count` glyphs (natural size glyphWidth x
// glyphHeight) drawn into a client area of clientWidth, with
// `usableHeight` pixels for the glyphs and scrolled by scrollOffset (0 or
// negative), ends inside the area: scaled width + offset + 4 < clientWidth.
bool GlyphRowFits(int glyphWidth, int glyphHeight, int count, int clientWidth, int usableHeight, int scrollOffset);
