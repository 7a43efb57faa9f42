#pragma once
// Lesson character sets and the decoders that turn a lesson file's bytes into
// GlyphCode characters. A decoder lives for one parse of one file; the file
// stays its opener's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "handheld/text/FileByteReader.h"
#include "handheld/text/GlyphCode.h"
#include "platform/fileio/CoreFile.h"

// Fixed numbers: the main window compares the loaded font set's kind with them.
enum CharsetKind : uint16_t {
  CHARSET_NONE = 3000,  // no font set loaded yet; not a kind of lesson
  CHARSET_EUCJP = 3001,
  CHARSET_JIS = 3002,
  CHARSET_BIG5 = 3003,
  CHARSET_GB = 3004,
  CHARSET_EUCKR = 3005,
  CHARSET_SJIS = 3006,
  CHARSET_UNICODE = 3007,
};

class CCharDecoder {
 public:
  // Reads `file` from its current position; the decoder never closes it.
  explicit CCharDecoder(fileio::CoreFile& file) : reader_(file) {}
  virtual ~CCharDecoder() = default;
  CCharDecoder(const CCharDecoder&) = delete;
  CCharDecoder& operator=(const CCharDecoder&) = delete;

  // The next character, or nothing: end of file, a read error or a byte the
  // decoder refuses (that byte is consumed, so reading can go on after it).
  virtual std::optional<GlyphCode> ReadChar() = 0;
  // Steps back `count` bytes so that the next ReadChar reads them again.
  // Returns the platform's answer (false before the start of the file).
  virtual bool Unget(int count) { return reader_.Unget(count); }

  // True after ReadChar delivered two bytes, false after one; a ReadChar
  // that delivers nothing leaves it as it was (the parser relies on that).
  bool IsDoubleByte() const { return doubleByte_ != 0; }

 protected:
  int ReadByte() { return reader_.ReadByte(); }
  CFileByteReader& Reader() { return reader_; }
  std::optional<GlyphCode> SingleByte(int byte) {
    doubleByte_ = 0;
    return GlyphCode{0, static_cast<uint8_t>(byte)};
  }
  std::optional<GlyphCode> DoubleByte(int high, int low) {
    doubleByte_ = 1;
    return GlyphCode{static_cast<uint8_t>(high), static_cast<uint8_t>(low)};
  }

  int doubleByte_ = 0;

 private:
  CFileByteReader reader_;
};

// The kind named by the text after the last '.' of the whole path (case
// ignored): ".kf", ".kg" and anything unknown or no dot at all mean EUC-JP.
CharsetKind GetCharsetFromFileName(const std::wstring& path);

// The decoder for `kind` reading `file`; kinds without a decoder of their own
// (Shift-JIS, Unicode, unknown values) get the EUC-JP decoder.
std::unique_ptr<CCharDecoder> CreateDecoder(CharsetKind kind, fileio::CoreFile& file);

// One JIS X 0208 pair to Shift-JIS; the top bits of the input are ignored, so
// EUC-JP pairs convert too.
void JisToShiftJis(const uint8_t in[2], uint8_t out[2]);
