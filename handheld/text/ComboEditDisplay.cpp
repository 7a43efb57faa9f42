/*
 * Runs the meaning row of a card: a read-only edit whose window procedure is replaced by
 * CEDEditProc, so it paints its own text over the row's brush, plus a "..." button. SetText stores
 * the text and measures whether it fits, and Layout sizes the edit and shows or hides the button
 * from the shown and fit flags. Tab and the up and down arrows pass from the edit to the row and
 * on to the row's parent. The button's command opens the whole meaning, in the ANSI code page, in
 * the full-text dialog.
 */
#include "handheld/text/ComboEditDisplay.h"

#include <algorithm>

#include "handheld/text/CardRowLayout.h"
#include "handheld/text/CodePageText.h"
#include "handheld/text/EUCTextDlg.h"
#include "handheld/text/MoreButton.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceDialog.h"
#include "platform/pocketpc/DeviceScreen.h"

namespace {

constexpr int kPatternWidth = 240;

// May be null, which EraseEdit allows for.
ComboEditDisplay* RowOf(HWND child) {
  return static_cast<ComboEditDisplay*>(CBaseWindow::FromHandle(GetParent(child)));
}

LRESULT CallEditClass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // GetClassLongPtrW gives the class's procedure, which SetWindowLongPtrW on one window does not
  // change, so this reaches the standard edit without keeping the old procedure.
  const auto standard = reinterpret_cast<WNDPROC>(GetClassLongPtrW(edit, GCLP_WNDPROC));
  return CallWindowProcW(standard, edit, message, wParam, lParam);
}

void EraseEdit(HWND edit, HDC dc) {
  ComboEditDisplay* row = RowOf(edit);
  HBRUSH brush = row ? row->EditBackground(dc) : nullptr;
  // No row or no background brush: the system window colour fills the edit instead.
  if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
  RECT client;
  GetClientRect(edit, &client);
  FillRect(dc, &client, brush);
}

void PaintEdit(HWND edit) {
  {
    win32::ScopedPaint paint(edit);
    HDC dc = paint.Get();
    EraseEdit(edit, dc);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    const int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, text.data(), length + 1);
    RECT r;
    GetClientRect(edit, &r);
    // The text keeps a dialog-frame width clear of each side of the client area.
    const int inset = pocketpc::SystemMetric(SM_CXDLGFRAME);
    r.left += inset;
    r.right -= inset;
    DrawTextW(dc, text.c_str(), length, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (oldFont) SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
  }
  ValidateRect(edit, nullptr);
}

}  // namespace

ComboEditDisplay::ComboEditDisplay(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                   CGlyphFont* font, HBRUSH background)
    : m_background(background), m_font(font) {
  // WS_CLIPCHILDREN keeps the row's own drawing off the edit and the button.
  Create(x, y, width, height, parent, instance, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, kClassName,
         nullptr, GetSysColorBrush(COLOR_BTNFACE));
}

ComboEditDisplay::~ComboEditDisplay() = default;

LRESULT ComboEditDisplay::OnCreate(HWND hwnd) {
  CBaseWindow::OnCreate(hwnd);
  m_buttonWidth = MoreButtonWidthForScreen();
  m_gap = MoreButtonGapForScreen();
  // Read-only: the learner cannot change the answer by accident; the edit
  // still takes the focus and scrolls.
  m_edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"edit", L"",
                           WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_READONLY, 0, 0, m_rect.right,
                           m_rect.bottom, hwnd, reinterpret_cast<HMENU>(INT_PTR{kEditId}), m_instance, nullptr);
  // From here on CEDEditProc sees every message to the edit first, and CallEditClass hands it the
  // rest.
  if (m_edit) SetWindowLongPtrW(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CEDEditProc));
  m_editFont.Reset(pocketpc::CreateDeviceSystemFont());
  if (m_edit && m_editFont) SendMessageW(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(m_editFont.Get()), FALSE);
  m_button = CreateMoreButton(hwnd, m_instance, false, CEDMoreButtonProc);
  return 0;
}

void ComboEditDisplay::OnPaint(HDC dc) { (void)dc; }

bool ComboEditDisplay::ComputeFits() const {
  // Before the windows exist, every text counts as fitting.
  if (!m_edit || !m_hwnd) return true;
  RECT client;
  GetClientRect(m_hwnd, &client);
  win32::ScopedWindowDC screen(nullptr);
  RECT measured = {0, 0, 0, 0};
  {
    win32::ScopedSelect font(screen.Get(), m_editFont ? m_editFont.Get() : GetCurrentObject(screen.Get(), OBJ_FONT));
    DrawTextW(screen.Get(), m_text.c_str(), static_cast<int>(m_text.size()), &measured,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  }
  // A text fits only with 8 pixels to spare: in a 240-pixel row, a text 232 pixels wide gives 240
  // < 240, false, so it counts as not fitting.
  return (measured.right - measured.left) + 8 < client.right - client.left;
}

void ComboEditDisplay::Layout(bool always) {
  if (!m_hwnd) return;
  RECT client;
  GetClientRect(m_hwnd, &client);
  const CardRowLayout layout =
      LayoutCardRow(client.right, client.bottom, m_buttonWidth, m_gap, m_shown != FALSE, m_fits != FALSE);
  RECT window = {0, 0, 0, 0};
  if (m_edit) GetWindowRect(m_edit, &window);
  // Moving the edit only when its width changes spares it a move on each new text; OnSize passes
  // `always` because height or place may change too.
  if (m_edit && (always || window.right - window.left != layout.content.width)) {
    MoveWindow(m_edit, layout.content.x, layout.content.y, layout.content.width, layout.content.height, TRUE);
  }
  if (m_button) {
    // The button is moved only while it is to be visible; a hidden one keeps its old place.
    if (layout.buttonVisible) {
      MoveChild(m_button, layout.button.x, layout.button.y, layout.button.width, layout.button.height);
    }
    ShowWindow(m_button, layout.buttonVisible ? SW_SHOW : SW_HIDE);
  }
}

void ComboEditDisplay::SetText(const wchar_t* text) {
  m_text.assign(text ? text : L"");
  // kMaxText counts wide characters here; OpenFullText uses the same number as its byte limit.
  if (m_text.size() > kMaxText) m_text.resize(kMaxText);
  // Before OnCreate has made the edit, the text is only stored; its fit is measured at the next
  // OnSize.
  if (!m_edit) return;
  // The fit is judged for every text, shown or not, so that a row shown
  // later offers its button for the text it holds then.
  const BOOL fits = ComputeFits();
  const bool changed = fits != m_fits;
  m_fits = fits;
  // A hidden row stores the fit but leaves the edit empty; SetShown lays the row out when it is
  // shown again.
  if (!m_shown) return;
  SetWindowTextW(m_edit, m_text.c_str());
  if (changed) Layout(false);
}

void ComboEditDisplay::SetShown(BOOL shown) {
  // Normalized so that any nonzero value compares equal to TRUE in the check below.
  shown = shown ? TRUE : FALSE;
  if (shown == m_shown) return;
  m_shown = shown;
  if (m_edit) SetWindowTextW(m_edit, m_shown ? m_text.c_str() : L"");
  Layout(false);
}

BOOL ComboEditDisplay::TakeFocus() {
  // With the button hidden, the focus stays where it is and the caller gets FALSE.
  if (!IsMoreButtonShown(m_button)) return FALSE;
  SetFocus(m_button);
  return TRUE;
}

void ComboEditDisplay::OnSize(int left, int top, int right, int bottom) {
  CBaseWindow::OnSize(left, top, right, bottom);
  // A new width changes whether the text fits, so the fit is measured again before the forced
  // layout.
  m_fits = ComputeFits();
  Layout(true);
}

BOOL ComboEditDisplay::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (wParam != VK_TAB && wParam != VK_UP && wParam != VK_DOWN) return FALSE;
  // The parent handles these keys; every other key returns FALSE, left unhandled here.
  SendMessageW(m_parent, WM_KEYDOWN, wParam, lParam);
  return TRUE;
}

void ComboEditDisplay::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (LOWORD(wParam) != kMoreButtonId) return;
  OpenFullText();
  // The focus goes back to the button after OpenFullText.
  if (m_button) SetFocus(m_button);
}

BOOL ComboEditDisplay::OnSetFocus() { return TakeFocus(); }

void ComboEditDisplay::OpenFullText() {
  // The meaning in the ANSI code page, at most 1023 bytes.
  ShowFullText(m_parent, m_instance, m_font, m_background, WideToCodePage(m_text, CP_ACP, kMaxText));
}

HBRUSH ComboEditDisplay::EditBackground(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  if (!m_background) return nullptr;
  RECT client = {0, 0, 0, 0};
  if (m_edit) GetClientRect(m_edit, &client);
  // Example: an edit 200 pixels wide gives an origin of min(0, 200 - 240) = -40; an edit wider
  // than 240 keeps origin 0.
  SetBrushOrgEx(dc, std::min(0, static_cast<int>(client.right) - kPatternWidth), 0, nullptr);
  return m_background;
}

// A read-only edit asks for its colours with WM_CTLCOLORSTATIC, so both messages give the same
// answer.
HBRUSH ComboEditDisplay::OnCtlColorStatic(HDC dc, HWND control) {
  return control == m_edit ? EditBackground(dc) : nullptr;
}

HBRUSH ComboEditDisplay::OnCtlColorEdit(HDC dc, HWND control) {
  return control == m_edit ? EditBackground(dc) : nullptr;
}

LRESULT CALLBACK CEDEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"CEDEditProc:\t");
  switch (message) {
    case WM_ERASEBKGND:
      EraseEdit(hwnd, reinterpret_cast<HDC>(wParam));
      // Nonzero reports the background as erased, so the standard edit does not paint over the
      // row's brush.
      return 1;
    case WM_PAINT:
      PaintEdit(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_TAB || wParam == VK_UP || wParam == VK_DOWN) {
        // Sent to the row window, the edit's parent.
        return SendMessageW(GetParent(hwnd), WM_KEYDOWN, wParam, lParam);
      }
      break;
    default:
      break;
  }
  return CallEditClass(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CEDMoreButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"CEDMoreButtonProc:\t");
  // Logs each message, then leaves all handling to MoreButtonMessage.
  return MoreButtonMessage(hwnd, message, wParam, lParam, true);
}
