#pragma once
// Test helper: builds the bytes of small stroke data files in code. A pair
// gets one record per key; the index lists the keys in the order given
// (sorted or not, as the test needs) with the records' offsets.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "handheld/ink/StrokeData.h"
#include "handheld/ink/StrokePath.h"

namespace stroketest {

inline std::string IndexEntryBytes(uint32_t key, uint32_t offset, uint32_t extra = 0) {
  uint8_t bytes[kStrokeIndexEntrySize];
  EncodeIndexEntry({key, offset, extra}, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

struct PairBytes {
  std::string index;
  std::string data;
};

// Records are placed one after another in the data file after `lead` filler
// bytes, so that no record starts at offset 0 by accident.
inline PairBytes BuildPair(const std::vector<std::pair<uint32_t, std::string>>& records, size_t lead = 3) {
  PairBytes pair;
  pair.data.assign(lead, '\xEE');
  for (const auto& [key, record] : records) {
    pair.index += IndexEntryBytes(key, static_cast<uint32_t>(pair.data.size()));
    pair.data += record;
  }
  return pair;
}

// A "feedback.dat" record: the stroke count, then (first->middle,
// middle->last, first->last, 0) per stroke.
inline std::string FeedbackBytes(const std::vector<std::vector<int>>& strokes) {
  std::string bytes(1, static_cast<char>(strokes.size()));
  for (const auto& s : strokes) {
    for (size_t i = 0; i < 3; ++i) bytes.push_back(static_cast<char>(i < s.size() ? s[i] : 0));
    bytes.push_back('\0');
  }
  return bytes;
}

// A "lgstrokes.dat" record: the stroke count, then per stroke its point
// count and its (x, y) grid bytes.
inline std::string LargeStrokesBytes(const std::vector<std::vector<StrokePoint>>& strokes) {
  std::string bytes(1, static_cast<char>(strokes.size()));
  for (const auto& stroke : strokes) {
    bytes.push_back(static_cast<char>(stroke.size()));
    for (const StrokePoint& p : stroke) {
      bytes.push_back(static_cast<char>(p.x));
      bytes.push_back(static_cast<char>(p.y));
    }
  }
  return bytes;
}

}  // namespace stroketest
