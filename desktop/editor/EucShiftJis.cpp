/*
 * Converts two-byte Japanese characters between EUC-JP and Shift-JIS in place. A single walker
 * template, instantiated with one pair test and one pair converter for each direction, scans a
 * buffer and hands each pair it recognizes to the converter.
 */
#include "desktop/editor/EucShiftJis.h"

#include <cstdint>

namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// A pair needs both its bytes inside size; a byte that starts no pair passes unchanged, and the
// next byte is tried as a lead.
template <bool (*IsPair)(const unsigned char*), void (*Convert)(unsigned char*)>
void WalkBuffer(unsigned char* buffer, size_t size) {
  size_t i = 0;
  while (i < size && buffer[i] != 0) {
    if (i + 1 < size && IsPair(buffer + i)) {
      Convert(buffer + i);
      i += 2;
    } else {
      i += 1;
    }
  }
}

}  // namespace

bool IsEucPair(const unsigned char* p) { return InRange(p[0], 0xA1, 0xFE) && InRange(p[1], 0xA1, 0xFE); }

bool IsShiftJisPair(const unsigned char* p) {
  return (InRange(p[0], 0x81, 0x9F) || InRange(p[0], 0xE0, 0xFC)) &&
         (InRange(p[1], 0x40, 0x7E) || InRange(p[1], 0x80, 0xFC));
}

void EucPairToShiftJis(unsigned char* p) {
  uint8_t j1 = static_cast<uint8_t>(p[0] - 0x80);
  uint8_t j2 = static_cast<uint8_t>(p[1] - 0x80);
  // For 0xA4 0xA2: j1 is 0x24 and j2 is 0x22, s1 is (0x25 >> 1) + 0x70 = 0x82, and j1 is even, so
  // s2 is 0x22 + 0x7E = 0xA0.
  uint8_t s1 = static_cast<uint8_t>(((j1 + 1) >> 1) + (j1 < 0x5F ? 0x70 : 0xB0));
  uint8_t s2;
  if (j1 % 2 == 0) {
    s2 = static_cast<uint8_t>(j2 + 0x7E);
  } else {
    s2 = static_cast<uint8_t>(j2 + (j2 > 0x5F ? 0x20 : 0x1F));
  }
  p[0] = s1;
  p[1] = s2;
}

void ShiftJisPairToEuc(unsigned char* p) {
  uint8_t s1 = p[0];
  uint8_t s2 = p[1];
  // For 0x82 0xA0: adjust is 0 and base 0x70, trail is 0x7E, so p[0] is 2 * 0x12 + 0x80 = 0xA4 and
  // p[1] is 0xA0 - 0x7E + 0x80 = 0xA2.
  int adjust = s2 < 0x9F ? 1 : 0;
  int base = s1 < 0xA0 ? 0x70 : 0xB0;
  int trail = s2 >= 0x9F ? 0x7E : (s2 > 0x7F ? 0x20 : 0x1F);
  p[0] = static_cast<uint8_t>(2 * (s1 - base) - adjust + 0x80);
  p[1] = static_cast<uint8_t>(s2 - trail + 0x80);
}

void EucToShiftJis(unsigned char* buffer, size_t size) { WalkBuffer<IsEucPair, EucPairToShiftJis>(buffer, size); }

void ShiftJisToEuc(unsigned char* buffer, size_t size) { WalkBuffer<IsShiftJisPair, ShiftJisPairToEuc>(buffer, size); }
