#pragma once
// Writes one font as an HBF description and its bitmap file: one code range
// over every row of the recipe, each cell in code order, empty cells where
// the source font has no glyph.

#include <string>

#include "tools/hbfmake/FontRecipe.h"
#include "tools/hbfmake/PcfFace.h"

namespace hbfmake {

struct WriteResult {
  long glyphs = 0;  // cells the source font filled
  long cells = 0;   // cells written
};

// False with a message in `error` when a file cannot be written.
bool WriteHbfFont(const FontRecipe& recipe, const PcfFace& face, const std::string& sourcePath,
                  const std::string& outputFolder, WriteResult& result, std::string& error);

}  // namespace hbfmake
