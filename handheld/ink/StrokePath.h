#pragma once
// One stroke (or, in "strokes.dat", a whole character's trail) as grid
// points in writing order. On file: a count byte N, then N points, packed
// (one byte: x in the high nibble, y in the low one) or not (x byte, y byte).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fileio {
class CoreFile;
}

struct StrokePoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const StrokePoint&, const StrokePoint&) = default;
};

class CStrokePath {
 public:
  static constexpr size_t kMaxPoints = 255;

  CStrokePath();
  virtual ~CStrokePath() = default;

  // Writes the count byte and the points. Writes nothing and returns false
  // when there are more than 255 points or a point does not fit its byte
  // (0-15 packed, 0-255 otherwise).
  virtual bool Write(fileio::CoreFile& file, bool packed) const;
  // Empties the list and reads a record. A record that ends early keeps the
  // points that were read whole and returns false.
  virtual bool Read(fileio::CoreFile& file, bool packed);

  void Append(StrokePoint point) { points_.push_back(point); }
  void Clear() { points_.clear(); }
  size_t Count() const { return points_.size(); }
  const StrokePoint& At(size_t i) const { return points_[i]; }
  const std::vector<StrokePoint>& Points() const { return points_; }

 private:
  std::vector<StrokePoint> points_;
};
