#pragma once
// The study program's own message box: a full-screen dialog (1065) with the
// text in a read-only edit control that scrolls only when the text does not
// fit, and a soft-key bar whose two keys depend on the type.

#include <windows.h>

#include <string>

namespace brushmark {

// What the caller asks for: the type uses the platform's numbering (1 OK and
// Cancel, 4 Yes and No, 5 Retry and Cancel, anything else OK alone).
struct ZelMessageRequest {
  std::wstring text;
  std::wstring caption;
  int type = 0;
};

// Results besides the ending command.
constexpr int kZelShellRefused = static_cast<int>(0x80004005);  // full-screen initialisation refused
constexpr int kZelLostActivation = 2;                          // another window was activated first

// The soft-key bar of a message type.
UINT ZelMessageBar(int type);

// An error result made from a platform error code: 0x80070000 plus its low
// 16 bits when it is positive, the value itself otherwise.
int ZelErrorResult(DWORD error);

// Runs dialog 1065 modally over `owner` (may be null). Returns the command
// that ended it (1, 2, 1068, 1069, 1070, 40055 or 40056), 2 when the box lost
// the activation before that, or an error result.
int ZelMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, int type);

INT_PTR CALLBACK ZelMessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace brushmark
