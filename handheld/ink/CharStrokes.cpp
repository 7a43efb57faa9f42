/*
 * Stores a character's stroke paths, reads and writes them as a count byte followed by each path
 * in order, and hands them out one at a time through a cursor. Write checks every limit before it
 * writes any byte. Read appends to the paths already held rather than replacing them.
 */
#include "handheld/ink/CharStrokes.h"

#include "platform/fileio/CoreFile.h"

CCharStrokes::CCharStrokes() { paths_.reserve(64); }

void CCharStrokes::Clear() {
  paths_.clear();
  cursor_ = 0;
}

bool CCharStrokes::Write(fileio::CoreFile& file, bool packed) const {
  if (paths_.size() > kMaxStrokes) return false;
  // Packed points must lie in 0..15, unpacked ones in 0..255.
  const int32_t limit = packed ? 15 : 255;
  for (const auto& path : paths_) {
    if (path->Count() > CStrokePath::kMaxPoints) return false;
    for (const StrokePoint& p : path->Points()) {
      if (p.x < 0 || p.y < 0 || p.x > limit || p.y > limit) return false;
    }
  }
  // The cast cannot truncate: the size was checked against kMaxStrokes (255) above.
  const uint8_t count = static_cast<uint8_t>(paths_.size());
  if (file.Write(&count, 1) != 1) return false;
  for (const auto& path : paths_) {
    if (!path->Write(file, packed)) return false;
  }
  return true;
}

bool CCharStrokes::Read(fileio::CoreFile& file, bool packed) {
  uint8_t count = 0;
  if (file.Read(&count, 1) != 1) return false;
  // A count byte of 0 reads nothing more and succeeds.
  for (unsigned i = 0; i < count; ++i) {
    auto path = std::make_unique<CStrokePath>();
    const bool whole = path->Read(file, packed);
    // A path cut short keeps the points that were read; one with not even
    // its count byte adds nothing.
    if (whole || path->Count() > 0) paths_.push_back(std::move(path));
    if (!whole) return false;
  }
  return true;
}

const CStrokePath* CCharStrokes::NextPath() {
  if (cursor_ >= paths_.size()) return nullptr;
  return paths_[cursor_++].get();
}
