#include "handheld/text/JISDecoder.h"

namespace {
constexpr int kEscape = 0x1B, kShiftOut = 0x0E, kShiftIn = 0x0F, kLineFeed = 0x0A;
bool InRange(int byte, int first, int last) { return byte >= first && byte <= last; }
}  // namespace

bool CJISDecoder::ReadNext(int& byte) {
  byte = ReadByte();
  if (byte >= 0) return true;
  state_ = STATE_END;
  return false;
}

bool CJISDecoder::Enter(State state, int flag) {
  state_ = state;
  doubleByte_ = flag;
  return true;
}

// Drops the rest of the line that `first` belongs to, up to and including its line feed.
bool CJISDecoder::SkipLine(int first) {
  int byte = first;
  while (byte != kLineFeed) {
    if (!ReadNext(byte)) return false;
  }
  return true;
}

// Reads the bytes after an escape byte; an unknown sequence drops the rest of
// the line, starting with the first byte that did not fit.
bool CJISDecoder::Escape() {
  int b;
  if (!ReadNext(b)) return false;
  if (b == '(') {
    if (!ReadNext(b)) return false;
    if (b == 'B' || b == 'J' || b == 'H') return Enter(STATE_SINGLE, 0);
    if (b == 'I') return Enter(STATE_KATAKANA, 0);
    return SkipLine(b);
  }
  if (b == '$') {
    if (!ReadNext(b)) return false;
    if (b == 'B' || b == '@') return Enter(STATE_DOUBLE, 1);
    if (b != '(') return SkipLine(b);
    if (!ReadNext(b)) return false;
    if (b == 'D') return Enter(STATE_SHIFTED, 1);
    return SkipLine(b);
  }
  if (b == '&') {
    // ESC & @ ESC $ B: JIS X 0208-1990 announced with its update marker.
    static constexpr int kRest[] = {'@', kEscape, '$', 'B'};
    for (int expected : kRest) {
      if (!ReadNext(b)) return false;
      if (b != expected) return SkipLine(b);
    }
    return Enter(STATE_DOUBLE, 1);
  }
  return SkipLine(b);
}

std::optional<GlyphCode> CJISDecoder::ReadChar() {
  for (;;) {
    int b = 0;
    if (state_ == STATE_END || !ReadNext(b)) return std::nullopt;
    bool alive = true;
    switch (state_) {
      case STATE_SINGLE:
        if (InRange(b, 0x20, 0x7E)) return SingleByte(b);
        if (b == kShiftOut) alive = Enter(STATE_SHIFTED, doubleByte_);
        else alive = b == kEscape ? Escape() : SkipLine(b);
        break;
      case STATE_DOUBLE:
        if (InRange(b, 0x21, 0x7E)) {
          int second = 0;
          if (!ReadNext(second)) return std::nullopt;
          if (InRange(second, 0x21, 0x7E)) return DoubleByte(b, second);
          alive = SkipLine(second);
        } else {
          alive = b == kEscape ? Escape() : SkipLine(b);
        }
        break;
      case STATE_KATAKANA:
        if (InRange(b, 0x21, 0x5F)) return std::nullopt;  // no glyphs for half-width katakana
        alive = b == kEscape ? Escape() : SkipLine(b);
        break;
      case STATE_SHIFTED:
        if (InRange(b, 0xA1, 0xDF)) return std::nullopt;
        if (b == kShiftIn) alive = Enter(STATE_SINGLE, 0);
        else alive = SkipLine(b);
        break;
      case STATE_END:
        return std::nullopt;
    }
    if (!alive) return std::nullopt;
  }
}
