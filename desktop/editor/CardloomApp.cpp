/*
 * Decides at start-up whether the editor may run and what it opens. InitInstance reads the Windows
 * major version and tries the Japanese code page only on a version that passes. StartupProblem
 * turns the two results into a message or null; when there is a message it is shown and the dialog
 * never runs. Otherwise the command line is reduced to one lesson path, handed to the dialog, and
 * the dialog runs modally. InitInstance returns false on every path.
 */
#include "desktop/editor/CardloomApp.h"

#include <mbctype.h>
#include <windows.h>

#include <clocale>

#include "desktop/editor/CardloomDlg.h"
#include "platform/classlib/MessageBoxes.h"

// The version is checked first, so StartupProblem(4, false) gives the version message, not the
// code-page one.
const wchar_t* StartupProblem(unsigned long majorVersion, bool codePageSelected) {
  if (majorVersion < 5) return L"The Brushmark Deckwright requires Windows 2000/XP or later.";
  if (!codePageSelected) {
    return L"The 932 (ANSI/OEM - Japanese Shift-JIS) code page conversion table could not be found. Please install "
           L"it from the \"Advanced\" tab in the Windows \"Regional Language Options\" control panel.";
  }
  return nullptr;
}

std::wstring LessonPathFromCommandLine(const std::wstring& commandLine) {
  std::wstring path;
  // A quote cannot stand in a file name: every one is taken off.
  for (wchar_t c : commandLine) {
    if (c != L'"') path += c;
  }
  const wchar_t* blanks = L" \t";
  size_t first = path.find_first_not_of(blanks);
  // An empty or all-blank line gives an empty path, and InitInstance then sets no startup file.
  if (first == std::wstring::npos) return L"";
  // Only outer blanks go: for  "C:\a  b.kf"  with a leading blank pair, the quotes are dropped,
  // first is 2, and the double space inside the name stays.
  return path.substr(first, path.find_last_not_of(blanks) - first + 1);
}

bool SelectJapaneseCodePage() {
  if (!std::setlocale(LC_CTYPE, ".932")) return false;
  // _MB_CP_LOCALE takes the code page of the locale set just above, so this call must come after
  // setlocale.
  return _setmbcp(_MB_CP_LOCALE) == 0;
}

namespace {

unsigned long WindowsMajorVersion() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // A failed query yields 0, which StartupProblem treats as a Windows too old to run.
  if (!GetVersionExW(&version)) return 0;
#pragma GCC diagnostic pop
  return version.dwMajorVersion;
}

}  // namespace

bool CCardloomApp::InitInstance() {
  unsigned long major = WindowsMajorVersion();
  // The code page is only selected on a Windows new enough to run at all.
  const wchar_t* problem = StartupProblem(major, major >= 5 && SelectJapaneseCodePage());
  if (problem) {
    classlib::ShowMessage(nullptr, problem, L"Deckwright Message", MB_OK);
    return false;
  }
  CCardloomDlg dialog;
  std::wstring lesson = LessonPathFromCommandLine(CommandLine());
  if (!lesson.empty()) dialog.SetStartupFile(lesson);
  dialog.DoModal();
  return false;
}
