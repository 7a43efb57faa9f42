/*
 * Shows a standard Win32 message box and returns the button the user chose.
 */
#include "platform/classlib/MessageBoxes.h"

namespace classlib {

int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  return MessageBoxW(owner, text, caption, type);
}

}  // namespace classlib
