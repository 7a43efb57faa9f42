#pragma once
// The valid second-byte values of an HBF font and the linear index they give
// every code: the glyphs of a font are numbered row by row, counting only the
// valid second bytes, so a code's glyph number is idx2(low) + count × high.

#include <cstdint>
#include <optional>
#include <vector>

struct HbfByte2Range {
  uint8_t first;
  uint8_t last;
};

class CHBFByte2Ranges {
 public:
  // Keeps the list sorted by first value: a new range goes before the first
  // one whose first value is not below its own.
  void Insert(HbfByte2Range range);
  // Without any range every second byte is valid.
  void UseFullRangeIfEmpty();

  const std::vector<HbfByte2Range>& Ranges() const { return ranges_; }
  // The number of valid second bytes (the sum of the ranges' sizes).
  int64_t Count() const { return count_; }

  // The number of valid second bytes below `low`; none when `low` is in no range.
  std::optional<int64_t> IndexOfLow(uint8_t low) const;
  bool Contains(uint8_t low) const { return IndexOfLow(low).has_value(); }
  // The linear index of `code`; none when its low byte is in no range.
  std::optional<int64_t> LinearIndex(uint32_t code) const;
  // The code whose linear index is `index` (the inverse of LinearIndex; the
  // high part is not limited to one byte). `index` must not be negative.
  int64_t CodeAt(int64_t index) const;

 private:
  std::vector<HbfByte2Range> ranges_;
  int64_t count_ = 0;
};
