/*
 * Hosts a CFlaggedJpnDisplay and a "more" button in one child window, and shows the button
 * according to whether the row's text fits. Setters pass their value on to the display and then
 * call RefitIfChanged. That recomputes the fit through ComputeFits and, only when the answer
 * changes, runs Layout. Layout asks LayoutCardRow where the display and button go, given m_shown
 * and m_fits. OnKeyDown turns Tab, Up and Down into a direction for MoveFocusInside, which steps
 * between the display and the button and hands the key to the parent when the focus would leave.
 * The button's command converts the text with EucText and opens it in ShowFullText.
 */
#include "handheld/text/ComboJpnDisplay.h"

#include "handheld/text/CardRowLayout.h"
#include "handheld/text/EUCTextDlg.h"
#include "handheld/text/MoreButton.h"
#include "platform/pocketpc/DebugOutput.h"

namespace {

// True when every code has a zero high byte; an empty row also gives true, but ComputeFits returns
// before calling it then.
bool AllSingleByte(const GlyphRow& row) {
  for (const GlyphCode& c : row)
    if (c.high != 0) return false;
  return true;
}

// A row of single-byte characters goes to the platform's text drawing, inset
// 4 pixels on each side; its width is what that drawing takes.
int PlatformTextWidth(const GlyphRow& row) {
  // Each code's low byte becomes one wide character, so only rows that passed AllSingleByte give
  // meaningful text here.
  std::wstring text;
  for (const GlyphCode& c : row) text.push_back(static_cast<wchar_t>(c.low));
  // DT_CALCRECT only computes the rectangle on the screen's context; nothing is drawn.
  HDC screen = GetDC(nullptr);
  RECT measured = {0, 0, 0, 0};
  DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &measured,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  ReleaseDC(nullptr, screen);
  return measured.right - measured.left;
}

}  // namespace

ComboJpnDisplay::ComboJpnDisplay(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                 CGlyphFont* font, const StrokeFileNames& files, HBRUSH background, int align,
                                 int markHeight)
    : m_font(font), m_files(files), m_align(align), m_markHeight(markHeight), m_background(background) {
  // The button-face brush is the host's own background, seen only where neither the display nor
  // the button covers the client area.
  Create(x, y, width, height, parent, instance, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, kClassName,
         nullptr, GetSysColorBrush(COLOR_BTNFACE));
}

ComboJpnDisplay::~ComboJpnDisplay() = default;

LRESULT ComboJpnDisplay::OnCreate(HWND hwnd) {
  // The base call runs first because it sets m_hwnd and m_rect, which the display's size below
  // reads.
  CBaseWindow::OnCreate(hwnd);
  SetBorder(FALSE);
  // Width and gap are read before any Layout call, which passes them to LayoutCardRow.
  m_buttonWidth = MoreButtonWidthForScreen();
  m_gap = MoreButtonGapForScreen();
  // The display starts over the whole client area; the first Layout from OnSize moves it to its
  // place beside the button.
  m_display = std::make_unique<CFlaggedJpnDisplay>(0, 0, m_rect.right, m_rect.bottom, hwnd, m_instance,
                                                   WS_CHILD | WS_GROUP | WS_TABSTOP, m_font, m_files,
                                                   m_background, m_align, m_markHeight);
  m_button = CreateMoreButton(hwnd, m_instance, true, CJDMoreButtonProc);
  return 0;
}

bool ComboJpnDisplay::ComputeFits() const {
  // Without a font, display or window, the row is reported as fitting.
  if (!m_font || !m_display || !m_hwnd) return true;
  RECT client;
  GetClientRect(m_hwnd, &client);
  const GlyphRow& text = m_display->GetText();
  if (text.empty()) return true;
  // The 8 covers the 4-pixel inset on each side, and the comparison is strict. For example, a text
  // 100 pixels wide in a 108-pixel client gives 108 < 108, which is false, so the row does not
  // fit.
  if (AllSingleByte(text)) return PlatformTextWidth(text) + 8 < client.right;
  // Judged as the display draws it: the glyphs above the strip of the marks.
  return GlyphRowFits(m_font->GetWidth(), m_font->GetHeight(), static_cast<int>(text.size()), client.right,
                      client.bottom - m_markHeight - 3, m_display->GetScrollOffset());
}

void ComboJpnDisplay::Layout() {
  if (!m_hwnd) return;
  RECT client;
  GetClientRect(m_hwnd, &client);
  const CardRowLayout layout =
      LayoutCardRow(client.right, client.bottom, m_buttonWidth, m_gap, m_shown != FALSE, m_fits != FALSE);
  if (m_display && m_display->GetHwnd()) {
    RECT window;
    GetWindowRect(m_display->GetHwnd(), &window);
    // When the size already matches, MoveWindow is skipped and the display is only redrawn, which
    // still shows new text or a new shown state.
    if (window.right - window.left == layout.content.width && window.bottom - window.top == layout.content.height) {
      m_display->Redraw();
    } else {
      MoveWindow(m_display->GetHwnd(), layout.content.x, layout.content.y, layout.content.width,
                 layout.content.height, TRUE);
    }
  }
  if (m_button) {
    // A hidden button is not moved; it keeps its last place until it shows again.
    if (layout.buttonVisible) {
      MoveChild(m_button, layout.button.x, layout.button.y, layout.button.width, layout.button.height);
    }
    ShowWindow(m_button, layout.buttonVisible ? SW_SHOW : SW_HIDE);
  }
}

void ComboJpnDisplay::SetTextAndFlags(const GlyphRow& text, std::vector<StrokeDataFlags> flags) {
  if (!m_display) return;
  // The display gets the text first, because ComputeFits reads the text back from it.
  m_display->SetTextAndFlags(text, flags);
  flags.clear();
  flags.shrink_to_fit();
  RefitIfChanged();
  // The display is invalidated even when the fit did not change, because Layout, and so any
  // redraw, runs only on a change.
  if (m_display->GetHwnd()) InvalidateRect(m_display->GetHwnd(), nullptr, TRUE);
}

void ComboJpnDisplay::SetShown(BOOL shown) {
  // Normalising lets any nonzero value, such as 5, compare equal to a stored TRUE.
  shown = shown ? TRUE : FALSE;
  if (shown == m_shown) return;
  m_shown = shown;
  if (m_display) m_display->SetShown(shown);
  Layout();
}

void ComboJpnDisplay::SetFont(CGlyphFont* font) {
  m_font = font;
  if (m_display) m_display->SetFont(font);
  RefitIfChanged();
}

void ComboJpnDisplay::RefitIfChanged() {
  const BOOL fits = ComputeFits();
  if (fits == m_fits) return;
  m_fits = fits;
  Layout();
}

void ComboJpnDisplay::SetAlignment(int align) {
  m_align = align;
  if (m_display) m_display->SetAlignment(align);
}

void ComboJpnDisplay::SetMarkHeight(int height) {
  m_markHeight = height;
  if (m_display) m_display->SetMarkHeight(height);
  RefitIfChanged();
}

void ComboJpnDisplay::SetLargeStrokes(BOOL flag) {
  if (m_display) m_display->SetLargeStrokes(flag);
}

void ComboJpnDisplay::SetDataFolders(const DataFolders& folders) {
  if (m_display) m_display->SetDataFolders(folders);
}

void ComboJpnDisplay::SetStrokeFileNames(const StrokeFileNames& files) {
  m_files = files;
  if (m_display) m_display->SetStrokeFileNames(files);
}

BOOL ComboJpnDisplay::TakeFocus(BOOL forward) {
  const bool buttonVisible = IsMoreButtonShown(m_button);
  if (forward || !buttonVisible) {
    if (m_display) SetFocus(m_display->GetHwnd());
  } else {
    SetFocus(m_button);
  }
  return TRUE;
}

void ComboJpnDisplay::Redraw() {
  if (!m_hwnd) return;
  InvalidateRect(m_hwnd, nullptr, TRUE);
  UpdateWindow(m_hwnd);
  if (m_display) m_display->Redraw();
  if (m_button) UpdateWindow(m_button);
}

void ComboJpnDisplay::OnSize(int left, int top, int right, int bottom) {
  CBaseWindow::OnSize(left, top, right, bottom);
  // m_fits is set directly and Layout always runs, since a new size moves the children even when
  // the fit stays the same.
  m_fits = ComputeFits();
  Layout();
}

// Going forward, the focus moves from the display to a visible button, or from outside the row to
// the display. Going backward, it moves from the button to the display, or from outside the row to
// the button. The method returns false when the focus would leave the row.
bool ComboJpnDisplay::MoveFocusInside(bool forward) {
  HWND focus = GetFocus();
  HWND display = m_display ? m_display->GetHwnd() : nullptr;
  const bool buttonVisible = IsMoreButtonShown(m_button);
  if (forward) {
    if (focus == display) {
      if (!buttonVisible) return false;
      SetFocus(m_button);
      return true;
    }
    if (focus == m_button) return false;
    SetFocus(display);
    return true;
  }
  if (focus == m_button) {
    SetFocus(display);
    return true;
  }
  if (focus == display) return false;
  // Entering backward starts at the button, or at the display while the
  // button is hidden (a hidden button would hold an invisible focus).
  SetFocus(buttonVisible ? m_button : display);
  return true;
}

BOOL ComboJpnDisplay::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  bool forward;
  if (wParam == VK_TAB) {
    // GetKeyState is negative while Shift is down, so Shift+Tab goes backward.
    forward = GetKeyState(VK_SHIFT) >= 0;
  } else if (wParam == VK_DOWN) {
    forward = true;
  } else if (wParam == VK_UP) {
    forward = false;
  } else {
    return FALSE;
  }
  // TRUE is returned either way: the key is handled here or passed on to the parent.
  if (!MoveFocusInside(forward)) SendMessageW(m_parent, WM_KEYDOWN, wParam, lParam);
  return TRUE;
}

void ComboJpnDisplay::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (LOWORD(wParam) != kMoreButtonId) return;
  OpenFullText();
  // After the modal dialog returns, the focus is set on the button, overriding the focus that
  // ShowFullText restored.
  if (m_button) SetFocus(m_button);
}

BOOL ComboJpnDisplay::OnSetFocus() { return TRUE; }

// A double-byte code gives two bytes, each with its top bit set; for example, high 0x30 and low
// 0x21 give 0xB0 0xA1. Codes that are zero in both bytes are dropped.
std::string ComboJpnDisplay::EucText() const {
  std::string bytes;
  if (m_display) {
    for (const GlyphCode& c : m_display->GetText()) {
      if (c.high != 0) {
        bytes.push_back(static_cast<char>(c.high | 0x80));
        bytes.push_back(static_cast<char>(c.low | 0x80));
      } else if (c.low != 0) {
        bytes.push_back(static_cast<char>(c.low));
      }
    }
  }
  // The two NULs also mean that a row of only zero codes starts with NUL, and ShowFullText then
  // shows nothing.
  bytes.push_back('\0');
  bytes.push_back('\0');
  return bytes;
}

void ComboJpnDisplay::OpenFullText() {
  if (!m_display || m_display->GetText().empty()) return;
  ShowFullText(m_parent, m_instance, m_font, m_background, EucText());
}

LRESULT CALLBACK CJDMoreButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"CJDMoreButtonProc:\t");
  // All real handling is shared with the other more buttons through MoreButtonMessage.
  return MoreButtonMessage(hwnd, message, wParam, lParam, false);
}
