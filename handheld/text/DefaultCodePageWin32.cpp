// The device's default code page on Windows: the system's ANSI code page.
#include <windows.h>

#include <climits>

#include "handheld/text/DefaultCodePage.h"

namespace {
bool IsAscii(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}
}  // namespace

size_t DefaultCodePageToWide(std::string_view bytes, wchar_t* out) {
  // ASCII reads the same in every ANSI code page, and the table is exact for
  // 1252; both skip the system call that a quarter of a million meanings
  // would otherwise make.
  if (bytes.empty() || GetACP() == 1252 || IsAscii(bytes) || bytes.size() > INT_MAX) {
    Cp1252ToWide(bytes, out);
    return bytes.size();
  }
  const int length = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, out, length);
  if (n > 0) return static_cast<size_t>(n);
  Cp1252ToWide(bytes, out);
  return bytes.size();
}
