#pragma once
// Where the study program reports an error or asks a question. It stands in
// for the program's own full-screen message box until that exists, with
// the same arguments and results as the platform's message box.

#include <windows.h>

#include <string>

namespace brushmark {

int ProgramMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

}  // namespace brushmark
