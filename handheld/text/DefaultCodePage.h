#pragma once
// Single-byte text of a lesson (its meanings) to wide text. The handheld's
// default code page is Windows-1252 (Western); the core converts by table so
// that every platform gives the same text.

#include <string>
#include <string_view>

std::wstring DefaultCodePageToWide(std::string_view bytes);
// The same into `out`, which has room for bytes.size() characters (one per byte).
void DefaultCodePageToWide(std::string_view bytes, wchar_t* out);
// Corrects `widened`, text made from `bytes` one byte to one character, where
// a byte 0x80 to 0x9F stands for another character.
void FixWidenedDefaultCodePage(std::string_view bytes, wchar_t* widened);
