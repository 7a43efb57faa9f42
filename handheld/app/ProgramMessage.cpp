/*
 * Passes the program's messages and questions straight to the platform message box.
 */
#include "handheld/app/ProgramMessage.h"

namespace brushmark {

int ProgramMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

}  // namespace brushmark
