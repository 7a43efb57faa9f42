#pragma once
// A character's strokes ("lgstrokes.dat"): a count byte S, then S stroke
// paths in stroke order. Holds the paths and a read cursor over them.

#include <memory>
#include <vector>

#include "handheld/ink/StrokePath.h"

class CCharStrokes {
 public:
  static constexpr size_t kMaxStrokes = 255;

  CCharStrokes();
  virtual ~CCharStrokes() = default;

  // Writes nothing and returns false when a count does not fit its byte or a
  // path cannot be written (see CStrokePath::Write).
  virtual bool Write(fileio::CoreFile& file, bool packed) const;
  // Reads the count and appends that many new paths. When the record ends
  // early, the paths read so far (the last one perhaps partly) are kept and
  // false is returned.
  virtual bool Read(fileio::CoreFile& file, bool packed);

  void Append(std::unique_ptr<CStrokePath> path) { paths_.push_back(std::move(path)); }
  void Clear();
  size_t Count() const { return paths_.size(); }
  const CStrokePath& At(size_t i) const { return *paths_[i]; }

  // Read cursor: back to the first path; then each call gives the next path,
  // or null after the last.
  void ResetCursor() { cursor_ = 0; }
  const CStrokePath* NextPath();

 private:
  std::vector<std::unique_ptr<CStrokePath>> paths_;
  size_t cursor_ = 0;
};
