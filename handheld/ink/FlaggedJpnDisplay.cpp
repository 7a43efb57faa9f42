/*
 * Adds one flag byte per character to the animated row. The flags go with the text, are handed to
 * the font so it draws the marks under the glyphs, and decide which characters may animate. Flags
 * change only through SetTextAndFlags; calling SetText alone leaves the old flags in place.
 */
#include "handheld/ink/FlaggedJpnDisplay.h"

#include <algorithm>

#include "platform/pocketpc/DebugOutput.h"

CFlaggedJpnDisplay::CFlaggedJpnDisplay(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                       DWORD style, CGlyphFont* font, const StrokeFileNames& files,
                                       HBRUSH background, int align, int markHeight)
    : CStrokeAnimDisplay(font, files, align, markHeight) {
  m_flags.reserve(64);
  // The window is created here, in the most derived constructor, so that creation messages reach
  // this class's handlers.
  CreateDisplay(x, y, width, height, parent, instance, style, background);
}

CFlaggedJpnDisplay::~CFlaggedJpnDisplay() = default;

void CFlaggedJpnDisplay::SetTextAndFlags(const GlyphRow& text, const std::vector<StrokeDataFlags>& flags) {
  // The qualified call runs CJpnDisplay's SetText even though it is virtual, so no override runs.
  // It resets the scroll and recomputes its range.
  CJpnDisplay::SetText(text);
  m_flags = flags;
  // The highlight stays on its character, but never beyond a shorter new text.
  const int last = int(m_text.size()) - 1;
  m_selection = std::min(m_selection, last);
  m_savedSelection = std::min(m_savedSelection, last);
}

void CFlaggedJpnDisplay::AnimateChar(int index, int period) {
  // Without its flag a character has no strokes of its own in the files.
  if (index < 0 || size_t(index) >= m_flags.size() || !(m_flags[size_t(index)] & kStrokeAnimationData)) return;
  CStrokeAnimDisplay::AnimateChar(index, period);
}

void CFlaggedJpnDisplay::OnPaint(HDC dc) {
  pocketpc::DebugOutput(L"CFlaggedJpnDisplay::OnPaint\n");
  CStrokeAnimDisplay::OnPaint(dc);
}

void CFlaggedJpnDisplay::DrawRowText(HDC dc, const RECT& client) {
  // The flags and mark height go to the font so that it draws the marks below each glyph.
  m_font->DrawFlaggedRow(dc, 0, 0, client.right, client.bottom, m_text, m_flags, RowAlignment(), m_markHeight,
                         m_scrollOffset, m_selection, m_selection);
}
