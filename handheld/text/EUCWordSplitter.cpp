/*
 * Scans an EUC byte string front to back into a fixed buffer of 16-bit units and a list of words,
 * each covering a contiguous stretch of that buffer. Split resets both first. Each pass tries, in
 * order, one separator, a run of printable ASCII, one double-byte character, one 0x8F triple and
 * any half-width pairs. Measure then sizes the words, and Place flows them into lines without ever
 * splitting a word.
 */
#include "handheld/text/EUCWordSplitter.h"

#include <algorithm>

#include "handheld/text/DefaultCodePage.h"

namespace {

// Reading past the end yields 0, which ends the scan as a NUL does.
uint8_t ByteAt(std::string_view text, size_t pos) {
  return pos < text.size() ? static_cast<uint8_t>(text[pos]) : 0;
}
bool IsLineEnd(uint8_t b) { return b == 0x0A || b == 0x0D; }
bool IsSeparator(uint8_t b) { return b == 0x09 || b == ' ' || b == '/' || b == '[' || b == ']'; }
bool IsPrintable(uint8_t b) { return b >= 0x0A && b <= 0x7E; }
bool IsHigh(uint8_t b) { return b >= 0xA0; }
bool InRun(uint8_t b) { return IsPrintable(b) && !IsSeparator(b) && !IsLineEnd(b); }

// One single-byte character through the device's code page.
char16_t ToWide(uint8_t b) {
  const char c = static_cast<char>(b);
  wchar_t wide = 0;
  // A byte that does not convert to exactly one character is kept as its own value.
  if (DefaultCodePageToWide(std::string_view(&c, 1), &wide) != 1) return b;
  return static_cast<char16_t>(wide);
}

}  // namespace

EUCWordSplitter::EUCWordSplitter() : buffer_{} { words_.reserve(kWordStep); }

void EUCWordSplitter::Clear() {
  used_ = 0;
  words_.clear();
}

bool EUCWordSplitter::Append(char16_t unit) {
  if (Full()) return false;
  buffer_[used_++] = unit;
  return true;
}

void EUCWordSplitter::AddWord(size_t start, int kind) {
  if (used_ == start) return;
  // The word list grows in steps of 64 words.
  if (words_.size() == words_.capacity()) words_.reserve(words_.capacity() + kWordStep);
  TextWord word;
  word.start = start;
  // Two bytes per unit: a three-letter run is 6 long.
  word.length = (used_ - start) * 2;
  word.kind = kind;
  words_.push_back(word);
}

size_t EUCWordSplitter::TakeSeparator(std::string_view text, size_t pos) {
  const uint8_t b = ByteAt(text, pos);
  if (!IsSeparator(b) || Full()) return pos;
  const size_t start = used_;
  Append(ToWide(b));
  AddWord(start, TEXT_WORD_PLATFORM);
  return pos + 1;
}

size_t EUCWordSplitter::TakeRun(std::string_view text, size_t pos) {
  const size_t start = used_;
  while (InRun(ByteAt(text, pos)) && Append(ToWide(ByteAt(text, pos)))) ++pos;
  AddWord(start, TEXT_WORD_PLATFORM);
  return pos;
}

size_t EUCWordSplitter::TakeDoubleByte(std::string_view text, size_t pos) {
  const uint8_t b1 = ByteAt(text, pos);
  if (!IsHigh(b1)) return pos;
  const uint8_t b2 = ByteAt(text, pos + 1);
  if (!IsHigh(b2)) return pos + 1;  // a lone high byte is dropped
  // Checked only after both bytes are seen, so a full buffer leaves pos at the character and Split
  // stops there.
  if (Full()) return pos;
  const size_t start = used_;
  // The low seven bits of each byte form the code: 0xB0 0xA1 gives 0x3021.
  Append(static_cast<char16_t>((b1 & 0x7F) << 8 | (b2 & 0x7F)));
  AddWord(start, TEXT_WORD_GLYPHS);
  return pos + 2;
}

size_t EUCWordSplitter::TakeThreeByte(std::string_view text, size_t pos) {
  if (ByteAt(text, pos) != 0x8F) return pos;
  const bool secondHigh = IsHigh(ByteAt(text, pos + 1));
  // An incomplete 0x8F sequence is dropped together with the high bytes it had.
  if (!secondHigh) return pos + 1;
  if (!IsHigh(ByteAt(text, pos + 2))) return pos + 2;
  if (Full()) return pos;
  const size_t start = used_;
  Append(static_cast<char16_t>(kMissingGlyph.Value()));
  AddWord(start, TEXT_WORD_GLYPHS);
  return pos + 3;
}

size_t EUCWordSplitter::SkipHalfWidth(std::string_view text, size_t pos) {
  // Half-width katakana are not shown.
  while (ByteAt(text, pos) == 0x8E) pos += IsHigh(ByteAt(text, pos + 1)) ? 2 : 1;
  return pos;
}

size_t EUCWordSplitter::Split(std::string_view text) {
  Clear();
  size_t pos = 0;
  for (;;) {
    const uint8_t b = ByteAt(text, pos);
    if (b == 0 || IsLineEnd(b) || Full()) break;
    const size_t before = pos;
    pos = TakeSeparator(text, pos);
    pos = TakeRun(text, pos);
    pos = TakeDoubleByte(text, pos);
    pos = TakeThreeByte(text, pos);
    pos = SkipHalfWidth(text, pos);
    // A byte that no step takes (a control byte, 0x7F, 0x80 to 0x9F) is
    // skipped, so that the scan always moves on.
    if (pos == before && !Full()) ++pos;
  }
  return words_.size();
}

void EUCWordSplitter::Measure(TextMeasurer& measurer) {
  const int glyphWidth = measurer.GlyphWidth(), glyphHeight = measurer.GlyphHeight();
  for (TextWord& word : words_) {
    if (word.kind == TEXT_WORD_GLYPHS) {
      word.width = glyphWidth * static_cast<int>(GlyphCount(word));
      word.height = glyphHeight;
    } else {
      measurer.MeasureText(Chars(word), &word.width, &word.height);
    }
  }
}

int EUCWordSplitter::Place(int spaceWidth, TextRect& rect, unsigned flags) {
  // Half a space of margin around the text and between lines: space 6 gives 3.
  const int m = spaceWidth / 2;
  int x = rect.left + m, y = rect.top + m, lineHeight = 0;
  for (TextWord& word : words_) {
    // A word wraps when it would pass right - m - 1, even the first word, so a word wider than any
    // line sits below an empty first line.
    if (x + word.width > rect.right - m - 1) {
      x = rect.left + m;
      y = y + lineHeight + m;
      lineHeight = 0;
    }
    if (flags & kPlaceStorePositions) {
      word.x = x;
      word.y = y;
    }
    x += word.width;
    lineHeight = std::max(lineHeight, word.height);
  }
  // The bottom leaves out the lower margin; with no words it is top + m.
  if (flags & kPlaceWriteBottom) rect.bottom = y + lineHeight;
  return m;
}

std::u16string_view EUCWordSplitter::Chars(const TextWord& word) const {
  return std::u16string_view(buffer_ + word.start, word.length / 2);
}

GlyphCode EUCWordSplitter::Glyph(const TextWord& word, size_t k) const {
  return GlyphCode::FromValue(static_cast<uint16_t>(buffer_[word.start + k]));
}
