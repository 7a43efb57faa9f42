#pragma once
// The character sets lessons are written in, one character at a time, as
// the platform's converter knows them (iconv natively, the Windows code
// pages in the programs). Only what a lesson line can hold counts: ASCII
// and the double-byte characters of the set; three-byte and half-width
// forms are refused, as the study program's fonts have no glyphs for them.

#include <cstdint>
#include <memory>
#include <string>

enum class LessonEncoding { kEucJp, kJis, kGb, kBig5, kEucKr };

// The encoding a lesson file name's extension chooses, as the study program
// reads lessons (".kf", ".kg" and unknown ones EUC-JP, ".jis", ".gb", ".b5",
// ".euk"); false for the kinds that hold no text of these sets (".sjs",
// ".uc", ".uni").
bool LessonEncodingOf(const std::wstring& path, LessonEncoding* encoding);

class CLessonCharset {
 public:
  explicit CLessonCharset(LessonEncoding encoding);
  ~CLessonCharset();
  CLessonCharset(const CLessonCharset&) = delete;
  CLessonCharset& operator=(const CLessonCharset&) = delete;

  // The two bytes of `c` in the set (for JIS lessons: its EUC-JP bytes);
  // false when the set has no such double-byte character. A character
  // asked before is answered here, inline.
  bool ToBytes(char32_t c, unsigned char bytes[2]) {
    const uint16_t cached = c >= 0x80 && c < 0x10000 ? toBytes_[c] : 0;
    if (cached > 1) {
      bytes[0] = static_cast<unsigned char>(cached >> 8);
      bytes[1] = static_cast<unsigned char>(cached & 0xFF);
      return true;
    }
    return cached == 0 && FindBytes(c, bytes);
  }
  // The character of two bytes of the set; 0 when they form none.
  char32_t FromBytes(unsigned char lead, unsigned char trail);
  // The character of an EUC-JP three-byte sequence (0x8F and a JIS X 0212
  // pair), which lessons taken from dictionaries hold; 0 when none, and
  // always for the other sets.
  char32_t FromThreeBytes(unsigned char second, unsigned char third);
  LessonEncoding Encoding() const { return encoding_; }

 private:
  class Converter;  // the platform's conversion of the set
  bool ValidPair(unsigned char lead, unsigned char trail) const;
  bool FindBytes(char32_t c, unsigned char bytes[2]);

  LessonEncoding encoding_;
  std::unique_ptr<Converter> converter_;
  // Answers already found, for the Basic Multilingual Plane: most decks use
  // a few thousand characters many times over.
  std::unique_ptr<uint16_t[]> toBytes_;  // 0: not asked yet, 1: none, else the bytes (ToBytes reads it inline)
};
