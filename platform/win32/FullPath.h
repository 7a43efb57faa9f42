#pragma once
// The full path of a relative or absolute file name, as the system resolves
// it against the current folder; the name itself when the system cannot.

#include <windows.h>

#include <string>

namespace win32 {

inline std::wstring FullPathOf(const std::wstring& path) {
  DWORD units = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (units == 0) return path;
  std::wstring full(units, L'\0');
  DWORD written = GetFullPathNameW(path.c_str(), units, full.data(), nullptr);
  full.resize(written < units ? written : 0);
  return full.empty() ? path : full;
}

}  // namespace win32
