// CEAPPMGR.EXE of our own: stands in for the application manager of the
// desktop synchronisation software. Command line: its own path and one
// quoted .ini path. It copies the lesson files that the .ini names from
// beside the .ini into the emulated device's "\My Documents" (under the
// folder BM_DEVICE_ROOT names, else "device" beside this program), appends
// one line per run to CEAPPMGR.log beside itself (the arguments as given,
// what it installed, its process id), and ends with 0; with a
// message on standard error and a non-zero code when it cannot.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/fileio/DevicePath.h"
#include "platform/fileio/WideText.h"
#include "platform/win32/FullPath.h"
#include "platform/win32/ProgramFolder.h"
#include "platform/win32/ScopedHandles.h"
#include "tools/appmgr-standin/SetDescription.h"

namespace {

constexpr wchar_t kDocuments[] = L"\\My Documents";

std::wstring Environment(const wchar_t* name) {
  DWORD units = GetEnvironmentVariableW(name, nullptr, 0);
  if (units == 0) return std::wstring();
  std::wstring value(units, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), units));
  return value;
}

// The arguments exactly as the caller wrote them: the command line after
// the program's own (quoted or plain) path.
std::wstring RawArguments() {
  const wchar_t* p = GetCommandLineW();
  if (*p == L'"') {
    for (++p; *p && *p != L'"'; ++p) {
    }
    if (*p) ++p;
  } else {
    while (*p && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}

std::vector<std::wstring> Arguments() {
  int count = 0;
  std::vector<std::wstring> arguments;
  if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) arguments.push_back(argv[i]);
    LocalFree(argv);
  }
  return arguments;
}

void AppendLog(const std::wstring& line) {
  const std::wstring path = win32::ProgramFolder() + L"\\CEAPPMGR.log";
  win32::ScopedHandle log(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!log) {
    std::fwprintf(stderr, L"CEAPPMGR: cannot write \"%ls\"\n", path.c_str());
    return;
  }
  const std::string bytes = fileio::WideToUtf8(line) + "\r\n";
  DWORD written = 0;
  WriteFile(log.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Copies every lesson of `set` into the device's documents folder; returns
// the device paths installed, or false with `error`.
bool InstallSet(const std::wstring& iniPath, const appmgr::SetDescription& set, std::vector<std::wstring>* installed,
                std::wstring* error) {
  const std::wstring root = Environment(L"BM_DEVICE_ROOT");
  const std::wstring deviceRoot = root.empty() ? win32::ProgramFolder() + L"\\device" : root;
  const std::wstring documents = fileio::MapDevicePath(kDocuments, deviceRoot);
  CreateDirectoryW(deviceRoot.c_str(), nullptr);
  CreateDirectoryW(documents.c_str(), nullptr);
  const std::wstring source = iniPath.substr(0, iniPath.find_last_of(L"\\/") + 1);
  for (const std::wstring& lesson : set.lessonFiles) {
    const std::wstring devicePath = std::wstring(kDocuments) + L"\\" + lesson;
    const std::wstring target = fileio::MapDevicePath(devicePath, deviceRoot);
    if (!CopyFileW((source + lesson).c_str(), target.c_str(), FALSE)) {
      *error = L"cannot copy \"" + source + lesson + L"\" to \"" + target + L"\"";
      return false;
    }
    installed->push_back(devicePath);
  }
  return true;
}

int Fail(const std::wstring& given, const std::wstring& why, int code) {
  AppendLog(given + L" -> installed nothing: " + why);
  std::fwprintf(stderr, L"CEAPPMGR: %ls\n", why.c_str());
  return code;
}

}  // namespace

int wmain() {
  const std::wstring given = RawArguments();
  const std::vector<std::wstring> arguments = Arguments();
  if (arguments.size() != 1) return Fail(given, L"usage: CEAPPMGR.EXE \"INI-FILE\"", 2);

  // One installation at a time, as the real manager's single window allows;
  // each copy of the stand-in stands for the manager of its own desktop.
  std::wstring mutexName = L"Local\\BrushmarkAppManagerStandIn:" + win32::ProgramFolder();
  for (size_t i = mutexName.find(L':'); i < mutexName.size(); ++i)
    if (mutexName[i] == L'\\') mutexName[i] = L'/';
  win32::ScopedHandle running(CreateMutexW(nullptr, FALSE, mutexName.c_str()));
  if (GetLastError() == ERROR_ALREADY_EXISTS) return Fail(given, L"another installation is still running", 3);

  appmgr::SetDescription set;
  std::wstring error;
  // A bare .ini name is read from the current folder, not the Windows one.
  const std::wstring iniPath = win32::FullPathOf(arguments[0]);
  if (!appmgr::ReadSetDescription(iniPath, &set, &error)) return Fail(given, error, 1);
  std::vector<std::wstring> installed;
  if (!InstallSet(iniPath, set, &installed, &error)) return Fail(given, error, 1);

  std::wstring line = given + L" -> installed \"" + set.component + L"\":";
  for (const std::wstring& path : installed) line += L" " + path;
  AppendLog(line + L" [process " + std::to_wstring(GetCurrentProcessId()) + L"]");
  return 0;
}
