#pragma once
// The characters gathered from the sources, written as one set of the three
// pairs of stroke data files: "strokes" (16 x 16 point trails), "lgstrokes"
// (24 x 24 stroke paths) and "feedback" (three direction codes per stroke),
// under the base names of the set's key space.

#include <cstdint>
#include <map>
#include <string>

#include "handheld/ink/StrokeData.h"
#include "tools/strokemake/StrokeShape.h"

namespace strokemake {

class CStrokeFileSet {
 public:
  // A character with no strokes, or more than a record can count (255), is
  // refused. A key added twice keeps its first shape.
  bool Add(uint32_t key, CharacterShape shape);
  size_t Count() const { return shapes_.size(); }
  bool Has(uint32_t key) const { return shapes_.count(key) != 0; }

  // Writes the six files named by `bases` into `folder`, each first under a
  // temporary name and then put in place, so a reader never sees half a file.
  bool Write(const std::wstring& folder, const StrokeSetBases& bases, std::string& error) const;

 private:
  std::map<uint32_t, CharacterShape> shapes_;
};

}  // namespace strokemake
