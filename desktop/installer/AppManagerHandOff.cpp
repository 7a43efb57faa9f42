#include "desktop/installer/AppManagerHandOff.h"

#include <windows.h>
#include <process.h>

#include <cerrno>
#include <cstring>

#include "desktop/installer/LessonSetCatalogue.h"
#include "platform/win32/ScopedHandles.h"

namespace installer {

namespace {

constexpr DWORD kPathBytes = 520;

void ReportActiveSyncMissing() {
  MessageBoxW(nullptr,
              L"Can not find ActiveSync. Please reinstall ActiveSync and than run this installation again.",
              L"Installation", MB_ICONERROR | MB_OK);
}

void ReportPathTooLong(const wchar_t* pszIniFile, const wchar_t* pszTargetDir) {
  std::wstring text = std::wstring(L"The path of the lesson set \"") + pszIniFile + L"\" in the folder \"" +
                      pszTargetDir + L"\" is longer than ActiveSync accepts (" +
                      std::to_wstring(kArgumentUnits - 3) +
                      L" characters), so the set was not installed. Move the installation folder to a shorter "
                      L"path and run this installation again.";
  MessageBoxW(nullptr, text.c_str(), L"Installation", MB_ICONERROR | MB_OK);
}

// An expandable value's %NAME% parts replaced; false when the result does
// not fit 260 units.
bool ExpandVariables(std::wstring* value) {
  wchar_t expanded[kPathBytes / sizeof(wchar_t)] = L"";
  const DWORD units = ExpandEnvironmentStringsW(value->c_str(), expanded, kPathBytes / sizeof(wchar_t));
  if (units == 0 || units > kPathBytes / sizeof(wchar_t)) return false;
  *value = expanded;
  return true;
}

// A path written in double quotes, as setups often register it, is the path
// inside them.
std::wstring Unquoted(const std::wstring& value) {
  const size_t first = value.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  std::wstring path = value.substr(first, value.find_last_not_of(L" \t") - first + 1);
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
  return path;
}

// The manager's full path from its App Paths entry, a plain or expandable
// string, quoted or not; false when the key or its default value is missing
// or does not fit 260 units.
bool FindAppManager(std::wstring* path) {
  win32::ScopedRegKey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAppManagerKey, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS) return false;
  wchar_t buffer[kPathBytes / sizeof(wchar_t)] = L"";
  DWORD bytes = kPathBytes, type = REG_NONE;
  // RegGetValue terminates the text, which a plain query does not promise;
  // an expandable value is expanded here, within the same 260 units.
  if (RegGetValueW(key.Get(), nullptr, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type,
                   buffer, &bytes) != ERROR_SUCCESS)
    return false;
  std::wstring value = buffer;
  if (type == REG_EXPAND_SZ && !ExpandVariables(&value)) return false;
  *path = Unquoted(value);
  return !path->empty();
}

// Argument 0 is the manager's own path; a path with a space is quoted so
// that the manager reads its command line as one path and one .ini path.
std::wstring ProgramArgument(const std::wstring& path) {
  if (path.find_first_of(L" \t") == std::wstring::npos) return path;
  return L"\"" + path + L"\"";
}

}  // namespace

bool BuildQuotedArgument(const wchar_t* pszIniFile, const wchar_t* pszTargetDir, std::wstring* argument) {
  std::wstring quoted = std::wstring(L"\"") + pszTargetDir + pszIniFile + L"\"";
  if (quoted.size() + 1 > kArgumentUnits) return false;
  *argument = quoted;
  return true;
}

int CallActiveSync(const wchar_t* pszIniFile, const wchar_t* pszTargetDir) {
  std::wstring manager;
  if (!FindAppManager(&manager)) {
    ReportActiveSyncMissing();
    return 0;
  }
  std::wstring argument;
  if (!BuildQuotedArgument(pszIniFile, pszTargetDir, &argument)) {
    ReportPathTooLong(pszIniFile, pszTargetDir);
    return 0;
  }
  const std::wstring program = ProgramArgument(manager);
  const wchar_t* args[] = {program.c_str(), argument.c_str(), nullptr};
  // Waiting mode: the runtime library closes the process's handles itself.
  // The manager's exit code means nothing defined to us.
  errno = 0;
  if (_wspawnv(_P_WAIT, manager.c_str(), args) == -1 && errno != 0) {
    ReportActiveSyncMissing();
    return 0;
  }
  return 1;
}

int InstallFlashcards(const int* cards2install, const wchar_t* pszTargetDir) {
  for (int row = 0; row < kLessonSetCount; ++row) {
    if (!cards2install[row]) continue;
    const char* name = LessonSetAt(row).iniFile;
    CallActiveSync(std::wstring(name, name + std::strlen(name)).c_str(), pszTargetDir);
  }
  return 1;
}

std::wstring CurrentDirectoryWithBackslash() {
  DWORD units = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(units, L'\0');
  DWORD written = GetCurrentDirectoryW(units, folder.data());
  folder.resize(written < units ? written : 0);
  if (folder.empty() || folder.back() != L'\\') folder.push_back(L'\\');
  return folder;
}

std::wstring AssemblyDirectory(const std::wstring& assemblyPath) {
  const size_t slash = assemblyPath.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : assemblyPath.substr(0, slash + 1);
}

}  // namespace installer
