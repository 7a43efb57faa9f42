/*
 * Reads and sets an edit control's text.
 */
#include "platform/classlib/EditBox.h"

#include <vector>

namespace classlib {

std::wstring CEditBox::GetText(size_t maxUnits) const {
  // Holds one extra unit for the terminator; a failed read yields an empty string.
  std::vector<wchar_t> buffer(maxUnits + 1, L'\0');
  int length = GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
  return std::wstring(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

void CEditBox::SetText(const wchar_t* text) { SetWindowTextW(m_hWnd, text); }

}  // namespace classlib
