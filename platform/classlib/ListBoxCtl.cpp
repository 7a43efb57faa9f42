/*
 * Wraps a string list box by sending the standard LB_ messages to the control's window handle, one
 * message per method. The control's own results, LB_ERR included, come back unchanged. GetText
 * sends two messages, one to size its buffer and one to fill it.
 */
#include "platform/classlib/ListBoxCtl.h"

namespace classlib {

int CListBoxCtl::GetCount() const { return static_cast<int>(SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)); }

int CListBoxCtl::GetCurSel() const { return static_cast<int>(SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)); }

void CListBoxCtl::SetCurSel(int index) { SendMessageW(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

std::wstring CListBoxCtl::GetText(int index) const {
  LRESULT length = SendMessageW(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return L"";
  // LB_GETTEXTLEN does not count the terminating NUL, hence the extra character. For "two" it
  // gives 3, the buffer holds 4 and LB_GETTEXT reports 3, so the string is cut back to 3. An index
  // out of range gives an empty string.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT got = SendMessageW(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got == LB_ERR ? 0 : static_cast<size_t>(got));
  return text;
}

int CListBoxCtl::AddString(const wchar_t* text) {
  return static_cast<int>(SendMessageW(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CListBoxCtl::InsertString(int index, const wchar_t* text) {
  return static_cast<int>(
      SendMessageW(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

void CListBoxCtl::DeleteString(int index) { SendMessageW(m_hWnd, LB_DELETESTRING, static_cast<WPARAM>(index), 0); }

void CListBoxCtl::ResetContent() { SendMessageW(m_hWnd, LB_RESETCONTENT, 0, 0); }

void CListBoxCtl::InitStorage(int count, size_t bytes) {
  SendMessageW(m_hWnd, LB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(bytes));
}

void CListBoxCtl::SetRedraw(bool redraw) {
  SendMessageW(m_hWnd, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
  // Turning redraw back on does not repaint by itself, so the whole client area is invalidated and
  // erased.
  if (redraw) InvalidateRect(m_hWnd, nullptr, TRUE);
}

}  // namespace classlib
