#pragma once
// Putting a card's texts on the clipboard: a written form or a reading as
// Shift-JIS bytes in the ANSI text format, a meaning as Unicode text.

#include <windows.h>

#include <string>
#include <vector>

#include "handheld/text/GlyphCode.h"

namespace brushmark {

// The bytes of `row` as the clipboard gets them: each double-byte character
// converted from JIS to Shift-JIS, each single-byte one as its byte, in a
// zero-filled block of (characters + 1) x 2 bytes.
std::vector<char> ShiftJisClipboardBytes(GlyphSpan row);

// Empties the clipboard for `owner` and puts the data on it; false when the
// clipboard cannot be opened or the memory not had.
bool CopyAnsiToClipboard(HWND owner, const std::vector<char>& bytes);
bool CopyUnicodeToClipboard(HWND owner, const std::wstring& text);

}  // namespace brushmark
