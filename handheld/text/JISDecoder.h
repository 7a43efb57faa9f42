#pragma once
// 7-bit JIS text with escape sequences (ISO-2022-JP style). The state word
// says which character set the bytes belong to; Unget leaves it alone.

#include "handheld/text/CharDecoder.h"

class CJISDecoder final : public CCharDecoder {
 public:
  enum State : int32_t {
    STATE_SINGLE = 0,    // ASCII or JIS-Roman
    STATE_DOUBLE = 1,    // JIS X 0208
    STATE_KATAKANA = 2,  // JIS X 0201 katakana
    STATE_SHIFTED = 3,   // after shift out, or JIS X 0212
    STATE_END = 4,       // a read yielded nothing; never left
  };

  explicit CJISDecoder(fileio::CoreFile& file) : CCharDecoder(file) {}
  std::optional<GlyphCode> ReadChar() override;
  State GetState() const { return state_; }

 private:
  // Each returns false when a read yielded nothing (the decoder has ended).
  bool ReadNext(int& byte);
  bool Escape();
  bool SkipLine(int first);
  bool Enter(State state, int flag);

  State state_ = STATE_SINGLE;
};
