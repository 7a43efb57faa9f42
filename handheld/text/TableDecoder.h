#pragma once
// The four decoders that tell single bytes, lead bytes and trail bytes apart
// by table: EUC-JP, EUC-KR, Big5 and GB 2312.

#include <array>

#include "handheld/text/CharDecoder.h"

class CTableDecoder : public CCharDecoder {
 public:
  std::optional<GlyphCode> ReadChar() override;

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
