/*
 * Numbers glyphs by their valid second bytes. Each range adds its size to count_. A code's linear
 * index is its low byte's position among the valid bytes plus count_ times its high byte, and
 * CodeAt reverses this.
 */
#include "handheld/text/HbfByte2Ranges.h"

void CHBFByte2Ranges::Insert(HbfByte2Range range) {
  auto at = ranges_.begin();
  while (at != ranges_.end() && at->first < range.first) ++at;
  ranges_.insert(at, range);
  count_ += int64_t(range.last) - int64_t(range.first) + 1;
}

void CHBFByte2Ranges::UseFullRangeIfEmpty() {
  if (ranges_.empty()) Insert({0, 255});
}

std::optional<int64_t> CHBFByte2Ranges::IndexOfLow(uint8_t low) const {
  int64_t below = 0;
  for (const HbfByte2Range& r : ranges_) {
    if (low >= r.first && low <= r.last) return below + (low - r.first);
    below += int64_t(r.last) - int64_t(r.first) + 1;
  }
  return std::nullopt;
}

std::optional<int64_t> CHBFByte2Ranges::LinearIndex(uint32_t code) const {
  std::optional<int64_t> low = IndexOfLow(static_cast<uint8_t>(code & 0xFF));
  if (!low) return std::nullopt;
  // For example, ranges 0x40-0x7E and 0xA1-0xFE give count_ 157, so code 0x2141 maps to 1 + 157 ×
  // 0x21 = 5182.
  return *low + count_ * int64_t(code >> 8);
}

int64_t CHBFByte2Ranges::CodeAt(int64_t index) const {
  if (count_ <= 0 || index < 0) return 0;
  int64_t high = index / count_;
  int64_t rest = index % count_;
  for (const HbfByte2Range& r : ranges_) {
    const int64_t size = int64_t(r.last) - int64_t(r.first) + 1;
    if (rest < size) return high * 256 + r.first + rest;
    rest -= size;
  }
  return high * 256;
}
