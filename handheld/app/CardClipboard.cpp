/*
 * Turns a card's rows into Shift-JIS bytes for CF_TEXT and puts wide strings on the clipboard as
 * CF_UNICODETEXT. Both paths go through one helper that copies the data into a zero-filled movable
 * block, empties the clipboard and hands the block over.
 */
#include "handheld/app/CardClipboard.h"

#include <cstring>

#include "handheld/text/CharDecoder.h"

namespace brushmark {

namespace {

// The clipboard owns the block once SetClipboardData takes it.
bool PutOnClipboard(HWND owner, UINT format, const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return false;
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, data, size);
    GlobalUnlock(block);
  }
  // If the clipboard cannot be opened, the block was never handed over and is freed here.
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  // On success the clipboard owns the block; only a refusal leaves it for this code to free.
  const bool taken = SetClipboardData(format, block) != nullptr;
  if (!taken) GlobalFree(block);
  CloseClipboard();
  return taken;
}

}  // namespace

std::vector<char> ShiftJisClipboardBytes(GlyphSpan row) {
  // Room for two bytes per character plus two zeros: three double-byte characters fill 6 of 8
  // bytes, and the untouched rest ends the text.
  std::vector<char> bytes((row.size() + 1) * 2, 0);
  size_t at = 0;
  for (const GlyphCode& c : row) {
    if (c.high == 0) {
      // A single-byte character is its own byte in Shift-JIS.
      bytes[at++] = static_cast<char>(c.low);
      continue;
    }
    const uint8_t jis[2] = {c.high, c.low};
    uint8_t sjis[2] = {0, 0};
    JisToShiftJis(jis, sjis);
    bytes[at++] = static_cast<char>(sjis[0]);
    bytes[at++] = static_cast<char>(sjis[1]);
  }
  return bytes;
}

bool CopyAnsiToClipboard(HWND owner, const std::vector<char>& bytes) {
  return PutOnClipboard(owner, CF_TEXT, bytes.data(), bytes.size());
}

bool CopyUnicodeToClipboard(HWND owner, const std::wstring& text) {
  // The size counts the terminating null, so "abc" sends 8 bytes.
  return PutOnClipboard(owner, CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

}  // namespace brushmark
