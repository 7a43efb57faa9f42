#pragma once
// The four decoders that tell single bytes, lead bytes and trail bytes apart
// by table: EUC-JP, EUC-KR, Big5 and GB 2312.

#include <array>
#include <string>

#include "handheld/text/CharDecoder.h"

class CTableDecoder : public CCharDecoder {
 public:
  // Final and inline, so that a parser that knows it has a table decoder
  // reads characters without a call per character.
  std::optional<GlyphCode> ReadChar() final {
    int byte = ReadByte();
    if (byte < 0) return std::nullopt;
    // Line feed up to '~' (carriage return included); TAB and the bytes below are not characters.
    if (byte >= 0x0A && byte <= 0x7E) return SingleByte(byte);
    if (!lead_[static_cast<size_t>(byte)]) return ReadOtherByte(byte);
    int second = ReadByte();
    if (second < 0) return std::nullopt;
    if (trail_[static_cast<size_t>(second)]) return DoubleByte(byte & mask_, second & mask_);
    // A lead byte with a bad trail comes back alone; the trail stays consumed.
    return SingleByte(byte);
  }
  bool Unget(int count) final { return CCharDecoder::Unget(count); }

  // Reads, exactly as ReadChar would one at a time, the single-byte
  // characters ahead that `measure` accepts and hands them to `take` in one
  // piece. `measure` (bytes, count) returns how many of the leading bytes to
  // take; it must take only bytes 0x0A to 0x7E. Stops before the first other
  // byte or at the end of what is read ahead. Returns how many were read.
  template <class Measure, class Take>
  size_t ReadSingleByteRun(Measure measure, Take take) {
    size_t available = 0;
    const uint8_t* ahead = Reader().Ahead(available);
    size_t n = measure(ahead, available);
    if (n > 0) {
      take(reinterpret_cast<const char*>(ahead), n);
      Reader().Skip(n);
      doubleByte_ = 0;
    }
    return n;
  }

  // Reads, exactly as ReadChar would one at a time, the double-byte
  // characters ahead and hands each to `take`, which returns false to leave
  // that character unread. Stops before the first other byte or at the end
  // of what is read ahead. Returns how many characters were read.
  template <class Take>
  size_t ReadDoubleByteRun(Take take) {
    size_t available = 0;
    const uint8_t* ahead = Reader().Ahead(available);
    size_t used = 0;
    while (used + 1 < available && lead_[ahead[used]] && trail_[ahead[used + 1]]) {
      if (!take(GlyphCode{static_cast<uint8_t>(ahead[used] & mask_), static_cast<uint8_t>(ahead[used + 1] & mask_)}))
        break;
      used += 2;
    }
    if (used > 0) {
      Reader().Skip(used);
      doubleByte_ = 1;
    }
    return used / 2;
  }

 protected:
  struct Range {
    uint8_t first;
    uint8_t last;
  };
  // `mask` is applied to both bytes of a double-byte character.
  CTableDecoder(fileio::CoreFile& file, Range lead, Range trail, Range secondTrail, uint8_t mask);
  // A byte that is neither a character nor a lead byte; refused unless a
  // decoder gives it a meaning of its own.
  virtual std::optional<GlyphCode> ReadOtherByte(int /*byte*/) { return std::nullopt; }

 private:
  std::array<bool, 256> lead_{};
  std::array<bool, 256> trail_{};
  uint8_t mask_;
};

class CEUCJPDecoder : public CTableDecoder {
 public:
  explicit CEUCJPDecoder(fileio::CoreFile& file);

 protected:
  // Single shifts: SS3 passes as a byte of its own, SS2 brings the next byte.
  std::optional<GlyphCode> ReadOtherByte(int byte) override;
};

class CEUCKRDecoder : public CTableDecoder {
 public:
  explicit CEUCKRDecoder(fileio::CoreFile& file);
};

class CBig5Decoder : public CTableDecoder {
 public:
  explicit CBig5Decoder(fileio::CoreFile& file);
};

class CGBDecoder : public CTableDecoder {
 public:
  explicit CGBDecoder(fileio::CoreFile& file);
};
