#pragma once
// Single-byte text of a lesson (its meanings) to wide text in the device's
// default code page: the system's ANSI code page on Windows; natively,
// Windows-1252 (Western) stands in for it, converted by table.

#include <cstddef>
#include <string>
#include <string_view>

std::wstring DefaultCodePageToWide(std::string_view bytes);
// The same into `out`, which has room for bytes.size() characters; returns
// how many it wrote (never more than bytes.size(): a character takes at
// least one byte in every code page).
size_t DefaultCodePageToWide(std::string_view bytes, wchar_t* out);
// Windows-1252 by table into `out` (one character per byte); the same on
// every platform.
void Cp1252ToWide(std::string_view bytes, wchar_t* out);
