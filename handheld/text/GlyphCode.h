#pragma once
// One character of lesson text as the decoders deliver it, and the row of
// characters in which the deck keeps a written form or a reading.

#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

// A double-byte character keeps the code of its own character set (JIS X 0208
// row and cell for Japanese lessons, raw Big5, GB 2312 or KS X 1001 bytes for
// the others); a single-byte character has high byte 0.
struct GlyphCode {
  uint8_t high = 0;
  uint8_t low = 0;

  // The number fonts and stroke files look characters up by.
  constexpr uint16_t Value() const { return static_cast<uint16_t>(high << 8 | low); }
  static constexpr GlyphCode FromValue(uint16_t value) {
    return GlyphCode{static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)};
  }
  friend constexpr bool operator==(GlyphCode a, GlyphCode b) { return a.high == b.high && a.low == b.low; }
  friend constexpr bool operator!=(GlyphCode a, GlyphCode b) { return !(a == b); }
};

static_assert(sizeof(GlyphCode) == 2 && alignof(GlyphCode) == 1, "rows are kept as plain byte pairs");

// A written form or reading that can grow: the characters in order.
using GlyphRow = std::pmr::vector<GlyphCode>;
// A row to read, wherever it is kept (the deck keeps its rows in its entries).
using GlyphSpan = std::span<const GlyphCode>;
