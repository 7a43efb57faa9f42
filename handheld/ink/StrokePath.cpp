/*
 * Writes a list of grid points to one file record and reads it back: a count byte, then each point
 * as one nibble-packed byte or as two bytes. Write checks every point before any byte goes out.
 * Read keeps the whole points of a short record.
 */
#include "handheld/ink/StrokePath.h"

#include "platform/fileio/CoreFile.h"

// Room for 64 points up front, so appending a typical stroke does not reallocate.
CStrokePath::CStrokePath() { points_.reserve(64); }

bool CStrokePath::Write(fileio::CoreFile& file, bool packed) const {
  if (points_.size() > kMaxPoints) return false;
  std::vector<uint8_t> bytes;
  bytes.reserve(1 + points_.size() * 2);
  bytes.push_back(static_cast<uint8_t>(points_.size()));
  const int32_t limit = packed ? 15 : 255;
  for (const StrokePoint& p : points_) {
    if (p.x < 0 || p.y < 0 || p.x > limit || p.y > limit) return false;
    if (packed) {
      // x goes in the high nibble: (3, 12) gives (3 << 4) | 12 = 0x3C.
      bytes.push_back(static_cast<uint8_t>((p.x << 4) | p.y));
    } else {
      bytes.push_back(static_cast<uint8_t>(p.x));
      bytes.push_back(static_cast<uint8_t>(p.y));
    }
  }
  return file.Write(bytes.data(), bytes.size()) == bytes.size();
}

bool CStrokePath::Read(fileio::CoreFile& file, bool packed) {
  points_.clear();
  uint8_t count = 0;
  if (file.Read(&count, 1) != 1) return false;
  const size_t pointSize = packed ? 1 : 2;
  uint8_t bytes[kMaxPoints * 2];
  const size_t wanted = count * pointSize;
  const size_t got = file.Read(bytes, wanted);
  // Only whole points are kept. With 3 of 6 unpacked bytes read, i = 0 takes one pair and i = 2
  // stops.
  for (size_t i = 0; i + pointSize <= got; i += pointSize) {
    if (packed) {
      points_.push_back(StrokePoint{bytes[i] >> 4, bytes[i] & 0x0F});
    } else {
      points_.push_back(StrokePoint{bytes[i], bytes[i + 1]});
    }
  }
  return got == wanted;
}
