// CEAPPMGR.EXE of our own: stands in for the application manager of the
// desktop synchronisation software. Command line: its own path and one
// quoted .ini path. It copies the files that the .ini names from beside the
// .ini into the emulated device (under the folder BM_DEVICE_ROOT names, else
// "device" beside this program): lessons into "\My Documents", the program
// and its data into the .ini's InstallDir. It appends one line per run to
// CEAPPMGR.log beside itself (the arguments as given, each file copied or
// failed with the reason, each old lesson kept, its process id) and ends
// with 0; with a message on standard error and a non-zero code when any
// file could not be installed.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/fileio/WideText.h"
#include "platform/win32/FullPath.h"
#include "platform/win32/ProgramFolder.h"
#include "platform/win32/ScopedHandles.h"
#include "tools/appmgr-standin/DeviceInstaller.h"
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

std::wstring DeviceRoot() {
  const std::wstring root = Environment(L"BM_DEVICE_ROOT");
  return root.empty() ? win32::ProgramFolder() + L"\\device" : root;
}

// Copies every file of `set` onto the device: lessons keep a learner's own
// file of the same name; the program and its data are the product's own.
std::vector<appmgr::FileOutcome> InstallSet(const std::wstring& iniPath, const appmgr::SetDescription& set) {
  const appmgr::DeviceInstaller device(DeviceRoot());
  const std::wstring source = iniPath.substr(0, iniPath.find_last_of(L"\\/") + 1);
  std::vector<appmgr::FileOutcome> outcomes;
  for (const std::wstring& name : set.programFiles)
    outcomes.push_back(device.Install(source + name, set.installDir + L"\\" + name, false));
  for (const std::wstring& name : set.dataFiles)
    outcomes.push_back(device.Install(source + name, set.installDir + L"\\" + name, false));
  for (const std::wstring& name : set.lessonFiles)
    outcomes.push_back(device.Install(source + name, std::wstring(kDocuments) + L"\\" + name, true));
  return outcomes;
}

// "installed "C": A B (the old one kept as A.bak); failed: C (why)".
std::wstring Describe(const appmgr::SetDescription& set, const std::vector<appmgr::FileOutcome>& outcomes) {
  std::wstring copied, failed;
  for (const appmgr::FileOutcome& file : outcomes) {
    if (file.copied) {
      copied += L" " + file.devicePath;
      if (!file.keptAs.empty()) copied += L" (the old one kept as " + file.keptAs + L")";
    } else {
      failed += (failed.empty() ? L"" : L",") + std::wstring(L" ") + file.devicePath + L" (" + file.error + L")";
    }
  }
  std::wstring text = copied.empty() ? L"installed nothing of \"" + set.component + L"\""
                                     : L"installed \"" + set.component + L"\":" + copied;
  return failed.empty() ? text : text + L"; failed:" + failed;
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
  const std::vector<appmgr::FileOutcome> outcomes = InstallSet(iniPath, set);
  AppendLog(given + L" -> " + Describe(set, outcomes) + L" [process " + std::to_wstring(GetCurrentProcessId()) +
            L"]");
  int code = 0;
  for (const appmgr::FileOutcome& file : outcomes) {
    if (file.copied) continue;
    std::fwprintf(stderr, L"CEAPPMGR: %ls\n", file.error.c_str());
    code = 1;
  }
  return code;
}
