/*
 * Runs a dialog template modally and routes its messages to the C++ object. DoModal passes the
 * object's address, and DialogProc keeps it in the window's DWLP_USER slot from WM_INITDIALOG
 * until WM_NCDESTROY. Every message in between goes first through the derived class's message
 * table in Dispatch. IDOK and IDCANCEL clicks that no entry takes fall back to OnOK and OnCancel.
 */
#include "platform/classlib/ModalDialog.h"

namespace classlib {

CModalDialog::CModalDialog(UINT templateId, HWND parent, HINSTANCE instance)
    : m_templateId(templateId), m_hParent(parent), m_hInstance(instance ? instance : GetModuleHandleW(nullptr)) {}

INT_PTR CModalDialog::DoModal() {
  return DialogBoxParamW(m_hInstance, MAKEINTRESOURCEW(m_templateId), m_hParent, DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

void CModalDialog::EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }

BOOL CModalDialog::OnInitDialog() {
  BindControls();
  return TRUE;
}

bool CModalDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  for (const MessageEntry& entry : GetMessageTable()) {
    if (entry.message != message) continue;
    if (message == WM_COMMAND) {
      // kAnyCommandCode accepts code 0, from buttons and menus, and code 1, from accelerators. The
      // first matching entry in table order wins.
      bool codeMatches = entry.code == kAnyCommandCode ? (code == 0 || code == 1) : entry.code == code;
      if (entry.id != id || !codeMatches) continue;
      (this->*entry.onCommand)();
      result = TRUE;
      return true;
    }
    result = (this->*entry.onMessage)(wParam, lParam);
    return true;
  }
  return false;
}

INT_PTR CALLBACK CModalDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CModalDialog* self;
  // Messages that arrive before WM_INITDIALOG find nothing in DWLP_USER and get FALSE. m_hWnd is
  // set before OnInitDialog so that BindControls can find the controls.
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<CModalDialog*>(lParam);
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    self->m_hWnd = hwnd;
    return self->OnInitDialog();
  }
  self = reinterpret_cast<CModalDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (!self) return FALSE;
  INT_PTR result = FALSE;
  bool handled = self->Dispatch(message, wParam, lParam, result);
  // Table entries are tried first, so an entry for IDOK or IDCANCEL takes the place of OnOK or
  // OnCancel.
  if (!handled && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDOK) {
      self->OnOK();
      handled = true;
    } else if (LOWORD(wParam) == IDCANCEL) {
      self->OnCancel();
      handled = true;
    }
    result = TRUE;
  }
  if (message == WM_NCDESTROY) {
    // The object outlives its window: forget the window at its last message.
    SetWindowLongPtrW(hwnd, DWLP_USER, 0);
    self->m_hWnd = nullptr;
  }
  return handled ? result : FALSE;
}

}  // namespace classlib
