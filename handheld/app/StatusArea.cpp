/*
 * Paints the study screen's bottom status line. Create sets up the window, the dialog base units
 * and the font. SetProgress and SetStatusText only store values and OnPaint draws them, so a
 * caller must repaint after changing them. OnPaint clips inside the border and puts the progress
 * line at the left and the status text at the right, or gives the whole line to a status text too
 * long to fit beside it.
 */
#include "handheld/app/StatusArea.h"

#include <algorithm>
#include <cwchar>

#include "platform/pocketpc/DeviceScreen.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/pocketpc/DeviceDialog.h"


HWND CStatusArea::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style) {
  HWND hwnd = CBaseWindow::Create(x, y, width, height, parent, instance, style, kClassName, nullptr,
                                  GetSysColorBrush(COLOR_BTNFACE));
  // Low word horizontal, high word vertical; OnPaint uses them for the margins and the line's
  // vertical position.
  const LONG units = pocketpc::DeviceDialogBaseUnits();
  m_baseX = LOWORD(units);
  m_baseY = HIWORD(units);
  m_font.Reset(pocketpc::CreateDeviceSystemFont());
  return hwnd;
}

void CStatusArea::SetStatusText(const wchar_t* text) { m_statusText = text ? text : L""; }

void CStatusArea::SetProgress(int right, int wrong, int total) {
  m_right = right;
  m_wrong = wrong;
  m_total = total;
}

std::wstring CStatusArea::ProgressLine(int right, int wrong, int total) {
  // A total of zero shows Done whatever right and wrong hold.
  if (total == 0) return L"Done";
  // long long keeps right + wrong and right × 100 from overflowing int. For example, 2 right and 1
  // wrong give 200 / 3 = 66 percent, truncated; with no answers yet the percent shows 100.
  const long long answered = static_cast<long long>(right) + wrong;
  const long long percent = answered == 0 ? 100 : static_cast<long long>(right) * 100 / answered;
  wchar_t line[96];
  std::swprintf(line, 96, L"%3lld / %3lld = %3lld%% (%3d)", static_cast<long long>(right), answered, percent, total);
  return line;
}

void CStatusArea::OnPaint(HDC dc) {
  CBaseWindow::OnPaint(dc);
  RECT client{};
  GetClientRect(m_hwnd, &client);
  const int w = client.right, h = client.bottom;
  RECT clip = {0, 0, w, h};
  if (m_border) {
    const int cx = pocketpc::SystemMetric(SM_CXDLGFRAME), cy = pocketpc::SystemMetric(SM_CYDLGFRAME);
    // std::max keeps the clip's right and bottom no smaller than its left and top when the window
    // is narrower or shorter than two frames.
    clip = RECT{cx, cy, std::max(w - cx, cx), std::max(h - cy, cy)};
  }
  win32::ScopedRegion region(CreateRectRgnIndirect(&clip));
  SelectClipRgn(dc, region.Get());

  win32::ScopedSelect font(dc, m_font ? m_font.Get() : GetCurrentObject(dc, OBJ_FONT));
  const std::wstring line = ProgressLine(m_right, m_wrong, m_total);
  const COLORREF oldBack = SetBkColor(dc, pocketpc::SystemColour(pocketpc::kColorStatic));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // Centres a line one base unit high vertically.
  const int top = (h - m_baseY) / 2;
  // A status text too long to stand beside the progress (Spaced mode's
  // answer and due cards) takes the whole line rather than run over it.
  SIZE progressSize{}, statusSize{};
  GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &progressSize);
  GetTextExtentPoint32W(dc, m_statusText.c_str(), static_cast<int>(m_statusText.size()), &statusSize);
  // The three base units are the left margin, the right margin and a gap between the two texts.
  const bool besideProgress = m_statusText.empty() || progressSize.cx + statusSize.cx + 3 * m_baseX <= w;
  if (besideProgress) {
    RECT left = {m_baseX, top, w, h};
    DrawTextW(dc, line.c_str(), -1, &left, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  RECT right = {m_baseX, top, w - m_baseX, h};
  // Alone on the line, the status text is left-aligned and cut with an ellipsis rather than
  // running past the edge.
  DrawTextW(dc, m_statusText.c_str(), -1, &right,
            (besideProgress ? DT_RIGHT : DT_LEFT | DT_END_ELLIPSIS) | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SetBkMode(dc, oldMode);
  SetBkColor(dc, oldBack);
  SelectClipRgn(dc, nullptr);
}
