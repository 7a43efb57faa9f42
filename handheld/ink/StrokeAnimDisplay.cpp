/*
 * Handles the row of characters, a highlight moved by the keyboard, and stroke-order animation.
 * Key-down and stylus-down record when a press started. Key-up and stylus-up turn the held time
 * into an animation period and call AnimateChar, which converts the character into a stroke key
 * for PlayStrokes. PlayStrokes chooses one of three ways to show it: small strokes drawn in the
 * cell, large strokes drawn in the cell, or a popup. When the large files lack the character, it
 * falls back to a popup of the small files. The focus handlers share m_selection, m_savedSelection
 * and m_focusReset, which decide whether a refocus restores the highlight or resets it.
 */
#include "handheld/ink/StrokeAnimDisplay.h"

#include <algorithm>

#include "handheld/app/DataFolders.h"
#include "handheld/ink/AnimationTiming.h"
#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/StrokeAnimation.h"
#include "handheld/ink/StrokePopup.h"
#include "platform/fileio/CoreFile.h"

namespace {

// Keeps at most kMaxFileName - 1 characters so the name and its terminator fit in kMaxFileName
// wide characters. substr leaves shorter names unchanged.
std::wstring FileName(const std::wstring& name) {
  return name.substr(0, CStrokeAnimDisplay::kMaxFileName - 1);
}

}  // namespace

CStrokeAnimDisplay::CStrokeAnimDisplay(CGlyphFont* font, const StrokeFileNames& files, int align, int markHeight)
    : CJpnDisplay(font, align, markHeight) {
  SetStrokeFileNames(files);
}

void CStrokeAnimDisplay::SetStrokeFileNames(const StrokeFileNames& files) {
  m_files = {FileName(files.smallData), FileName(files.smallIndex), FileName(files.largeData),
             FileName(files.largeIndex)};
}

// A list given to SetDataFolders takes precedence over the program-wide one.
const DataFolders& CStrokeAnimDisplay::Folders() const {
  return m_folders ? *m_folders : brushmark::GetDataFolders();
}

void CStrokeAnimDisplay::SetText(const GlyphRow& text) {
  // The highlight starts on the first character only if this window has focus. A value of -1 means
  // no highlight.
  m_selection = (m_hwnd && GetFocus() == m_hwnd) ? 0 : -1;
  CJpnDisplay::SetText(text);
}

void CStrokeAnimDisplay::DrawRowText(HDC dc, const RECT& client) {
  m_font->DrawRowEx(dc, 0, 0, client.right, client.bottom, m_text, RowAlignment(), m_scrollOffset, m_selection,
                    m_selection);
}

int CStrokeAnimDisplay::PressPeriod() {
  // For example, a press at tick 0xFFFFFFF0 that ends at tick 0x10 gives 0x20, which is 32 ticks.
  const DWORD held = m_pacer->TickCount() - m_pressTime;  // unsigned: a wrapped tick count still subtracts
  return ::PressPeriod(int64_t(held), m_largeStrokes != FALSE, m_font ? m_font->GetHeight() : 0,
                       !m_files.largeData.empty());
}

void CStrokeAnimDisplay::StartPress() {
  m_pressTime = m_pacer->TickCount();
  m_pressed = TRUE;
}

BOOL CStrokeAnimDisplay::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  // Navigation keys that PassNavigationKey consumes never reach the switch below.
  if (PassNavigationKey(wParam, lParam)) return TRUE;
  const int count = int(m_text.size());
  switch (wParam) {
    case VK_RETURN:
    case kActionKey:
      // Key-down only starts the clock. The animation plays on key-up, so the time the key was
      // held sets its period.
      if (m_shown) StartPress();
      return TRUE;
    case VK_LEFT:
      // The highlight stops at the first character. With empty text, count - 1 is -1, so Right
      // does not move it either.
      if (m_shown && m_selection >= 1) {
        --m_selection;
        EnsureCharVisible(m_selection);
        Redraw();
      }
      return TRUE;
    case VK_RIGHT:
      if (m_shown && m_selection < count - 1) {
        ++m_selection;
        EnsureCharVisible(m_selection);
        Redraw();
      }
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CStrokeAnimDisplay::OnKeyUp(WPARAM wParam, LPARAM) {
  // Other keys return FALSE and stay unhandled here.
  if (wParam != VK_RETURN && wParam != kActionKey) return FALSE;
  // A selection of -1 (unfocused, or never set) plays nothing.
  if (m_shown && m_selection >= 0 && m_selection < int(m_text.size())) {
    AnimateChar(m_selection, PressPeriod());
    // The animation may have taken the focus (the popup); taking it back
    // restores the highlight instead of resetting it.
    m_focusReset = FALSE;
    SetFocus(m_hwnd);
    m_focusReset = TRUE;
  }
  return TRUE;
}

void CStrokeAnimDisplay::OnLButtonDown(WPARAM, int, int) {
  StartPress();
  // Zeroed so that OnLButtonUp measures only this press's drag against kDragThreshold.
  m_dragTotal = 0;
  // A drag starts afresh even when the last stylus-up went to another window.
  m_lastDragX = -1;
  // Capture makes the stylus-up arrive here even if it lifts outside the window.
  if (m_hwnd) SetCapture(m_hwnd);
}

void CStrokeAnimDisplay::OnLButtonUp(WPARAM, int x, int y) {
  if (GetCapture() == m_hwnd) ReleaseCapture();
  if (!m_font || !m_pressed || !m_shown) return;
  m_lastDragX = -1;
  // A drag longer than the threshold counts as scrolling and plays no animation.
  if (m_dragTotal > kDragThreshold) {
    m_dragTotal = 0;
    return;
  }
  m_dragTotal = 0;
  const int period = PressPeriod();
  const SIZE size = ClientSize();
  // Subtracting the scroll offset maps the tap into unscrolled row coordinates. The height leaves
  // out the mark strip, less 3 pixels.
  const int index = HitTestGlyphRow(m_font, x - m_scrollOffset, y, 0, 0, size.cx, size.cy - m_markHeight + 3,
                                    int(m_text.size()), RowAlignment());
  if (index >= 0) AnimateChar(index, period);
}

BOOL CStrokeAnimDisplay::OnSetFocus() {
  // m_focusReset is FALSE only during the SetFocus call in OnKeyUp, so only that refocus restores
  // the saved highlight.
  if (m_focusReset) {
    m_selection = m_text.empty() ? -1 : 0;
  } else {
    m_selection = m_savedSelection;
  }
  Redraw();
  return TRUE;
}

BOOL CStrokeAnimDisplay::OnKillFocus() {
  // Saved so that focus taken back after a popup restores this highlight.
  m_savedSelection = m_selection;
  m_selection = -1;
  Redraw();
  return TRUE;
}

void CStrokeAnimDisplay::EnsureCharVisible(int index) {
  if (!m_font || index < 0 || index >= int(m_text.size())) return;
  const SIZE size = ClientSize();
  RECT cell = GetGlyphCellRect(m_font, index, 0, 0, size.cx, size.cy, int(m_text.size()), RowAlignment());
  OffsetRect(&cell, m_scrollOffset, 0);
  // Scrolls until the cell lies one pixel inside the edge. For example, with a width of 100 and a
  // cell right of 130, the offset changes by -31 and the right edge lands at 99. A cell left of
  // -20 changes the offset by +21.
  if (cell.right > size.cx) {
    m_scrollOffset += size.cx - cell.right - 1;
  } else if (cell.left < 0) {
    m_scrollOffset += 0 - cell.left + 1;
  }
  ClampScroll();
}

RECT CStrokeAnimDisplay::AnimationCell(int index) {
  const SIZE size = ClientSize();
  // Fonts under 24 pixels high use the full client height. Taller ones leave out the mark strip,
  // as the hit test does.
  const int height = m_font->GetHeight() < 24 ? size.cy : size.cy - m_markHeight + 3;
  RECT cell = GetGlyphCellRect(m_font, index, 0, 0, size.cx, height, int(m_text.size()), RowAlignment());
  OffsetRect(&cell, m_scrollOffset, 0);
  return cell;
}

void CStrokeAnimDisplay::AnimateChar(int index, int period) {
  if (!m_font || index < 0 || index >= int(m_text.size())) return;
  PlayStrokes(FormatStrokeKey(m_text[size_t(index)].Value()), AnimationCell(index), period, m_largeStrokes);
}

RECT CStrokeAnimDisplay::VisibleArea() const {
  const SIZE size = ClientSize();
  RECT visible = {0, 0, size.cx, size.cy};
  // Leaves out the 2-pixel border so the animation never paints over it.
  if (m_border) InflateRect(&visible, -2, -2);
  return visible;
}

bool CStrokeAnimDisplay::PlaySmallInPlace(uint32_t key, const RECT& cell, int period) {
  fileio::CoreFile file;
  if (!OpenStrokeRecord(FindStrokeRecord(key, m_files.smallIndex, Folders()), m_files.smallData, Folders(), file))
    return false;
  CStrokeCanvas canvas(m_hwnd, VisibleArea(), *m_pacer);
  canvas.Wipe(cell);
  CStrokePath trail;
  trail.Read(file, true);
  file.Close();
  DrawTrailInCell(canvas, trail, cell, m_font->GetWidth(), m_font->GetHeight(), period);
  return true;
}

bool CStrokeAnimDisplay::PlayLargeInPlace(uint32_t key, const RECT& cell, int period) {
  fileio::CoreFile file;
  if (!OpenStrokeRecord(FindStrokeRecord(key, m_files.largeIndex, Folders()), m_files.largeData, Folders(), file))
    return false;
  CStrokeCanvas canvas(m_hwnd, VisibleArea(), *m_pacer);
  canvas.Wipe(cell);
  CCharStrokes strokes;
  strokes.Read(file, false);
  file.Close();
  // A cell narrower than the grid still shows every point, one pixel each.
  const int cw = std::max<int>(1, (cell.right - cell.left) / kLargeGrid);
  const int ch = std::max<int>(1, (cell.bottom - cell.top) / kLargeGrid);
  // Each point waits half the period, and strokes are separated by kStrokePauseSteps steps. For
  // example, a period of 100 gives 50 per point and 750 between strokes.
  const int step = period / 2;
  DrawStrokesInGrid(canvas, strokes, cell.left, cell.top, cw, ch, step, step * kStrokePauseSteps,
                    PointWait::kAfter);
  return true;
}

bool CStrokeAnimDisplay::PlayInPopup(uint32_t key, const std::wstring& index, const std::wstring& data, bool large,
                                     int step) {
  fileio::CoreFile file;
  if (!OpenStrokeRecord(FindStrokeRecord(key, index, Folders()), data, Folders(), file)) return false;
  // The request points at the local file, which lives only until this method returns.
  StrokePopupRequest request{&file, large, step, m_pacer};
  ShowStrokePopup(m_instance, m_parent, request);
  return true;
}

void CStrokeAnimDisplay::PlayStrokes(const std::wstring& keyText, const RECT& cell, int period, BOOL large) {
  uint32_t key = 0;
  // A key that does not parse plays nothing.
  if (!m_font || !m_hwnd || !ParseStrokeKey(keyText, key)) return;
  // A paint still pending would wipe the steps' cells with the whole window.
  UpdateWindow(m_hwnd);
  // Fonts at most 16 pixels high, with large strokes off, draw small strokes in place and have no
  // fallback.
  if (!large && m_font->GetHeight() <= 16) {
    PlaySmallInPlace(key, cell, period);
    return;
  }
  if (!large) {
    if (PlayLargeInPlace(key, cell, period)) return;
  } else if (PlayInPopup(key, m_files.largeIndex, m_files.largeData, true, period / 2)) {
    return;
  }
  // Reached only when the large files lack the character.
  PlayInPopup(key, m_files.smallIndex, m_files.smallData, false, period);
}
