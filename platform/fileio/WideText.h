#pragma once
// UTF-8 <-> wide text for paths and messages that cross between the core's
// wide strings and byte-oriented places (POSIX file names, tool output).
// wchar_t is UTF-16 on Windows and UTF-32 elsewhere; both are handled.

#include <string>

namespace fileio {

std::string WideToUtf8(const std::wstring& text);
// Malformed UTF-8 bytes become U+FFFD rather than being dropped silently.
std::wstring Utf8ToWide(const std::string& text);

}  // namespace fileio
