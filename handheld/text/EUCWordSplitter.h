#pragma once
// How the full-text view cuts an EUC byte string into words and places them
// in a rectangle, apart from any window. Words are measured through
// TextMeasurer, which the blitter implements with the screen's drawing
// context and the font, and tests with fixed widths.
//
// The text buffer holds 2048 bytes: the two-byte wide characters of text
// words and the two-byte glyph codes of glyph words, in text order.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "handheld/text/GlyphCode.h"

enum TextWordKind : int {
  TEXT_WORD_PLATFORM = 0,  // wide characters for the platform's text drawing
  TEXT_WORD_GLYPHS = 1,    // glyph codes for the font
};

struct TextWord {
  size_t start = 0;   // first unit (two bytes) in the buffer
  size_t length = 0;  // in bytes
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  int kind = TEXT_WORD_PLATFORM;
};

struct TextRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const TextRect&, const TextRect&) = default;
};

// Widths and heights in pixels, as the view's drawing context measures them.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // A run of wide characters drawn by the platform: width and height.
  virtual void MeasureText(std::u16string_view text, int* width, int* height) = 0;
  virtual int GlyphWidth() = 0;
  virtual int GlyphHeight() = 0;
};

// Flags of placing.
constexpr unsigned kPlaceStorePositions = 1;  // every word gets its x and y
constexpr unsigned kPlaceWriteBottom = 2;     // rect's bottom becomes the text's bottom

class EUCWordSplitter {
 public:
  static constexpr size_t kBufferBytes = 2048;
  static constexpr size_t kBufferUnits = kBufferBytes / 2;
  static constexpr size_t kWordStep = 64;
  // What a JIS X 0212 character (0x8F b2 b3) shows: the fonts have none of
  // them, so the geta mark, the usual stand-in for a missing character.
  static constexpr GlyphCode kMissingGlyph = {0x22, 0x2E};

  EUCWordSplitter();

  // Cuts `text` (ending at its first NUL or at the end of the view) into
  // words; everything after the first line end, and whatever does not fit
  // the buffer, is left out. Returns the number of words.
  size_t Split(std::string_view text);

  // Measures every word: text words through the measurer, glyph words as
  // glyph width x glyph count by glyph height.
  void Measure(TextMeasurer& measurer);

  // Places the words in `rect` with margin spaceWidth / 2; see the flags.
  // Returns the margin.
  int Place(int spaceWidth, TextRect& rect, unsigned flags);

  const std::vector<TextWord>& Words() const { return words_; }
  size_t BytesInUse() const { return used_ * 2; }
  std::u16string_view Chars(const TextWord& word) const;
  GlyphCode Glyph(const TextWord& word, size_t k) const;
  size_t GlyphCount(const TextWord& word) const { return word.length / 2; }
  void Clear();

 private:
  bool Full() const { return used_ >= kBufferUnits; }
  bool Append(char16_t unit);
  void AddWord(size_t start, int kind);
  // The five scanning steps of one pass, from `pos`; each returns the new position.
  size_t TakeSeparator(std::string_view text, size_t pos);
  size_t TakeRun(std::string_view text, size_t pos);
  size_t TakeDoubleByte(std::string_view text, size_t pos);
  size_t TakeThreeByte(std::string_view text, size_t pos);
  size_t SkipHalfWidth(std::string_view text, size_t pos);

  char16_t buffer_[kBufferUnits];
  size_t used_ = 0;  // units
  std::vector<TextWord> words_;
};
