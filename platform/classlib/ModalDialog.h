#pragma once
// A modal dialog from a resource template. Derived classes bind their
// controls in BindControls and list their handlers in a message table;
// commands and notifications are looked up by control id and code.

#include <windows.h>

#include <span>

#include "platform/classlib/Control.h"

namespace classlib {

class CModalDialog;

using CommandHandler = void (CModalDialog::*)();
using MessageHandler = INT_PTR (CModalDialog::*)(WPARAM, LPARAM);

struct MessageEntry {
  UINT message;  // WM_COMMAND for commands and notifications
  UINT id;       // control or menu id (WM_COMMAND only)
  UINT code;     // notification code; kAnyCommandCode for clicks, menus and accelerators
  CommandHandler onCommand;
  MessageHandler onMessage;
};

constexpr UINT kAnyCommandCode = 0xFFFFFFFF;

// A button click, menu item or accelerator.
template <typename D>
MessageEntry OnCommand(UINT id, void (D::*handler)()) {
  return {WM_COMMAND, id, kAnyCommandCode, static_cast<CommandHandler>(handler), nullptr};
}

// One notification code of one control.
template <typename D>
MessageEntry OnNotify(UINT id, UINT code, void (D::*handler)()) {
  return {WM_COMMAND, id, code, static_cast<CommandHandler>(handler), nullptr};
}

// Any other message; the handler's result is the dialog procedure's result.
template <typename D>
MessageEntry OnMessage(UINT message, INT_PTR (D::*handler)(WPARAM, LPARAM)) {
  return {message, 0, 0, nullptr, static_cast<MessageHandler>(handler)};
}

class CModalDialog {
 public:
  CModalDialog(UINT templateId, HWND parent = nullptr, HINSTANCE instance = nullptr);
  virtual ~CModalDialog() = default;
  CModalDialog(const CModalDialog&) = delete;
  CModalDialog& operator=(const CModalDialog&) = delete;

  // Runs the dialog until EndDialog; returns its result, or -1 when it could not be created.
  INT_PTR DoModal();
  void EndDialog(INT_PTR result);
  HWND GetSafeHwnd() const { return m_hWnd; }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }

 protected:
  // Binds the controls, then returns TRUE to let the system set the focus.
  virtual BOOL OnInitDialog();
  virtual void BindControls() {}
  void Bind(int id, CControl& control) { control.Attach(GetDlgItem(id)); }
  virtual std::span<const MessageEntry> GetMessageTable() const { return {}; }
  // Enter on the default button when no entry takes IDOK, and Exit-style ends.
  virtual void OnOK() { EndDialog(IDOK); }
  // Escape and the close box.
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  HINSTANCE Instance() const { return m_hInstance; }

  HWND m_hWnd = nullptr;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // True when an entry handled the message; its result is in `result`.
  bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

  UINT m_templateId;
  HWND m_hParent;
  HINSTANCE m_hInstance;
};

}  // namespace classlib
