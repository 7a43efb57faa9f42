#pragma once
// The folder that holds the running program's file, without a separator at
// its end. The module name is asked for in a buffer that grows until it fits,
// so a program deep in a folder tree is not cut off at MAX_PATH.

#include <windows.h>

#include <string>

namespace win32 {

inline std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::wstring();
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

}  // namespace win32
