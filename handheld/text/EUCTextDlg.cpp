/*
 * Runs the modal full-text dialog. ShowFullText builds a CEUCTextDlg, whose constructor makes it
 * the current dialog, and DoModal opens the resource with EUCTextDlgProc. The procedure finds the
 * object through Current() and sends each message to its handler. On init, the dialog goes full
 * screen with its soft-key bar, and a CEUCWndScrollable fills the client area with the text. The
 * closing flag is set before EndDialog, so the loss of activation during the close does not end
 * the dialog a second time.
 */
#include "handheld/text/EUCTextDlg.h"

#include <cwchar>
#include <new>

#include "handheld/app/DialogShell.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/pocketpc/ShellWindows.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace {

// Points to the most recently constructed dialog object; only that object's destructor clears it.
CEUCTextDlg* g_current = nullptr;
bool g_closing = false;

}  // namespace

CEUCTextDlg::CEUCTextDlg() { g_current = this; }

CEUCTextDlg::~CEUCTextDlg() {
  // The scrollable window goes before the current pointer is cleared.
  m_scrollable.reset();
  if (g_current == this) g_current = nullptr;
}

CEUCTextDlg* CEUCTextDlg::Current() { return g_current; }
bool CEUCTextDlg::IsClosing() { return g_closing; }
void CEUCTextDlg::SetClosing(bool closing) { g_closing = closing; }

void CEUCTextDlg::SetTitle(const wchar_t* title) {
  if (!title) return;
  // At most 349 characters are copied and the last slot is always NUL; a 500-character title keeps
  // 349.
  wcsncpy(m_title, title, kTitleLength - 1);
  m_title[kTitleLength - 1] = L'\0';
}

// A null pointer gives an empty text.
void CEUCTextDlg::SetText(const char* bytes) { m_text.assign(bytes ? bytes : ""); }

void CEUCTextDlg::SetFont(CGlyphFont* font) { m_font = font; }

void CEUCTextDlg::SetBackground(HBRUSH brush) { m_background = brush; }

INT_PTR CEUCTextDlg::DoModal(HWND parent, HINSTANCE instance) {
  m_instance = instance;
  // The creation parameter is 0; the procedure finds this object through Current() instead.
  const INT_PTR result = pocketpc::DeviceDialogBox(instance, IDD_FULL_TEXT, parent, EUCTextDlgProc, 0);
  // The dialog's windows are gone once DoModal returns, so the scrollable and the stored handles
  // are dropped.
  m_scrollable.reset();
  m_dialog = nullptr;
  m_menuBar = nullptr;
  return result;
}

BOOL CEUCTextDlg::OnClose(HWND dialog, WPARAM code) {
  // The command's low word becomes DoModal's result; for example, OK's 40055 is returned as 40055.
  EndDialog(dialog, LOWORD(code));
  return TRUE;
}

BOOL CEUCTextDlg::OnSize(HWND dialog) {
  if (m_scrollable && m_scrollable->GetHwnd()) {
    RECT client;
    GetClientRect(dialog, &client);
    m_scrollable->SetRect(client);
  }
  return TRUE;
}

BOOL CEUCTextDlg::OnWindowPosChanged(HWND dialog, WPARAM wParam, const WINDOWPOS* position) {
  (void)wParam;
  (void)position;
  if (!m_scrollable || !m_scrollable->GetHwnd()) return FALSE;
  // The client area, not the window size of the record: with a caption or
  // a frame the text window would reach below the dialog and its last
  // lines could never be scrolled into view.
  RECT client;
  GetClientRect(dialog, &client);
  MoveWindow(m_scrollable->GetHwnd(), 0, 0, client.right, client.bottom, TRUE);
  return TRUE;
}

void CEUCTextDlg::OnPaint(HWND dialog) {
  PAINTSTRUCT paint;
  // Begin and end only validate the region; the scrollable child covers the whole client area.
  BeginPaint(dialog, &paint);
  EndPaint(dialog, &paint);
}

// Returning FALSE leaves WM_DESTROY to the default handling.
BOOL CEUCTextDlg::OnDestroy() { return FALSE; }

BOOL CEUCTextDlg::OnInitDialog(HWND dialog) {
  m_scrollable.reset();
  // A failed allocation returns FALSE and leaves the dialog without a text window.
  m_scrollable.reset(new (std::nothrow) CEUCWndScrollable());
  if (!m_scrollable) return FALSE;
  RECT client;
  GetClientRect(dialog, &client);
  if (!m_scrollable->CreateWithTextWindow(0, 0, client.right, client.bottom, dialog, m_instance, m_font,
                                          m_background, CEUCWndScrollable::kClassName)) {
    m_scrollable.reset();
    return FALSE;
  }
  m_scrollable->SetText(m_text.c_str(), TRUE);
  // The focus goes to the scrollable so Up and Down page the text.
  SetFocus(m_scrollable->GetHwnd());
  return TRUE;
}

BOOL CEUCTextDlg::OnSetFocus() {
  if (m_scrollable && m_scrollable->GetHwnd()) SetFocus(m_scrollable->GetHwnd());
  return TRUE;
}

BOOL CEUCTextDlg::OnSettingChange(HWND dialog) {
  FitDialogToWorkArea(dialog);
  return TRUE;
}

namespace {

// When the full-screen setup fails, the dialog ends with IDM_CANCEL at once.
INT_PTR InitFullTextDialog(CEUCTextDlg* dlg, HWND dialog, HINSTANCE instance) {
  dlg->SetDialog(dialog);
  HWND bar = nullptr;
  if (!dialogshell::InitFullScreen(dialog, IDB_BAR_OK, instance, &bar)) {
    EndDialog(dialog, IDM_CANCEL);
    return TRUE;
  }
  if (bar) dlg->SetMenuBar(bar);
  dlg->OnInitDialog(dialog);
  CEUCTextDlg::SetClosing(false);
  // FALSE tells the dialog manager not to set a focus of its own, so the focus stays on the
  // scrollable that OnInitDialog set. The closing flag left over from a previous dialog is cleared
  // just before.
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK EUCTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"EUCTextDlgProc:\t");
  CEUCTextDlg* dlg = CEUCTextDlg::Current();
  // Without a current object, every message gets the default handling.
  if (!dlg) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      return InitFullTextDialog(dlg, dialog, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:
        case IDM_OK:
        case IDM_CANCEL:
          CEUCTextDlg::SetClosing(true);
          return dlg->OnClose(dialog, wParam);
        default:
          return FALSE;
      }
    case WM_ACTIVATE:
      // The full text closes when the learner switches away from it.
      if (LOWORD(wParam) == WA_INACTIVE && !CEUCTextDlg::IsClosing()) dlg->OnClose(dialog, IDCANCEL);
      return FALSE;
    case WM_SIZE:
      return dlg->OnSize(dialog);
    case WM_WINDOWPOSCHANGED:
      return dlg->OnWindowPosChanged(dialog, wParam, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_PAINT:
      dlg->OnPaint(dialog);
      return TRUE;
    case WM_SETFOCUS:
      return dlg->OnSetFocus();
    case WM_SETTINGCHANGE:
      // Only setting changes that touch the work area refit the dialog.
      if (wParam & pocketpc::kWorkAreaChanges) return dlg->OnSettingChange(dialog);
      return FALSE;
    case WM_DESTROY:
      return dlg->OnDestroy();
    default:
      return FALSE;
  }
}

void ShowFullText(HWND parent, HINSTANCE instance, CGlyphFont* font, HBRUSH background,
                  const std::string& eucBytes) {
  // The text must be non-empty with a nonzero first byte, and no other dialog object may exist.
  if (eucBytes.empty() || eucBytes[0] == '\0' || CEUCTextDlg::Current()) return;
  // The focus is saved before the modal loop and restored afterwards only if that window still
  // exists.
  HWND focus = GetFocus();
  std::unique_ptr<CEUCTextDlg> dlg(new (std::nothrow) CEUCTextDlg());
  if (!dlg) return;
  wchar_t title[CEUCTextDlg::kTitleLength] = {};
  // When the string resource cannot be loaded, the default title "Text" stays.
  if (LoadStringW(instance, IDS_FULL_TEXT_TITLE, title, static_cast<int>(CEUCTextDlg::kTitleLength)) > 0) {
    dlg->SetTitle(title);
  }
  dlg->SetFont(font);
  dlg->SetBackground(background);
  dlg->SetText(eucBytes.c_str());
  dlg->DoModal(parent, instance);
  if (focus && IsWindow(focus)) SetFocus(focus);
  // The parent repaints at once rather than waiting for its next paint message.
  if (parent) UpdateWindow(parent);
}
