#pragma once
// Wide text to the bytes of a Windows code page, cut to a byte limit at a
// character boundary: in a double-byte code page a character may take two
// bytes, so a text of fewer characters than the limit can still overrun it.

#include <windows.h>

#include <string>
#include <string_view>

// The longest leading part of `text` whose conversion to `codePage` takes at
// most `maxBytes` bytes; never half a character (nor half a surrogate pair).
std::string WideToCodePage(std::wstring_view text, UINT codePage, size_t maxBytes);
