#pragma once
// The hand-off of installation descriptions (.ini files) to the application
// manager of the desktop synchronisation software (CEAPPMGR.EXE), found
// through its App Paths entry and started once per .ini, each run waited for.

#include <string>

namespace installer {

// Under HKEY_LOCAL_MACHINE; its default value is the manager's full path.
constexpr wchar_t kAppManagerKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";

// Units of the argument buffer, terminator included.
constexpr size_t kArgumentUnits = 260;

// The argument the manager gets: the .ini's full path in double quotes.
// `pszTargetDir` ends in a backslash (or is empty). False, leaving
// `argument` alone, when it would not fit kArgumentUnits.
bool BuildQuotedArgument(const wchar_t* pszIniFile, const wchar_t* pszTargetDir, std::wstring* argument);

// Hands one .ini in `pszTargetDir` to the manager and waits until it ends.
// Returns 1 when the manager was started; 0 (after telling the user) when
// it is not installed, cannot be started or the path does not fit.
int CallActiveSync(const wchar_t* pszIniFile, const wchar_t* pszTargetDir);

// CallActiveSync for every catalogue row whose flag in `cards2install` is
// set, in row order. Returns 1.
int InstallFlashcards(const int* cards2install, const wchar_t* pszTargetDir);

// Shelfload's target directory: the current directory with a backslash
// added when it does not end in one.
std::wstring CurrentDirectoryWithBackslash();

// Tidemark's target directory: `assemblyPath` up to and including its last
// backslash, or "" when it has none.
std::wstring AssemblyDirectory(const std::wstring& assemblyPath);

}  // namespace installer
