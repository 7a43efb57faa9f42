#pragma once
// Deckwright's application object: checks the system, then runs the dialog.

#include <string>

#include "platform/classlib/AppBase.h"

class CCardloomApp : public classlib::CAppBase {
 protected:
  bool InitInstance() override;
};

// The start-up message for a Windows major version and whether code page
// 932 could be selected; null when Deckwright can start.
const wchar_t* StartupProblem(unsigned long majorVersion, bool codePageSelected);

// The lesson named on the command line: the whole line is one path, so a
// path with spaces needs no quotes; quotes around it are taken off.
std::wstring LessonPathFromCommandLine(const std::wstring& commandLine);

// Selects the runtime library's ".932" locale for character types and its
// multibyte code page; false when either is missing.
bool SelectJapaneseCodePage();
