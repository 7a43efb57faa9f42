// hbfmake: writes the study program's five HBF fonts from Debian's bitmap
// CJK fonts.
//   hbfmake OUTPUT_FOLDER [FONT_FOLDER]
// FONT_FOLDER defaults to the X11 misc font folder.
#include <cstdio>
#include <string>

#include "tools/hbfmake/FontRecipe.h"
#include "tools/hbfmake/HbfWriter.h"
#include "tools/hbfmake/PcfFace.h"

namespace {

constexpr const char* kDefaultFontFolder = "/usr/share/fonts/X11/misc";

// Opens the source font and writes both files; a write that succeeds but finds no glyph at any of
// the recipe's codes still counts as a failure, though the files are already written.
bool MakeFont(const hbfmake::FontRecipe& recipe, const std::string& fontFolder, const std::string& output) {
  const std::string source = fontFolder + "/" + recipe.source;
  hbfmake::PcfFace face;
  std::string error;
  hbfmake::WriteResult result;
  if (!face.Open(source, error) || !hbfmake::WriteHbfFont(recipe, face, source, output, result, error)) {
    std::fprintf(stderr, "hbfmake: %s: %s\n", recipe.hbfName.c_str(), error.c_str());
    return false;
  }
  if (result.glyphs == 0) {
    std::fprintf(stderr, "hbfmake: %s: no glyph of %s answers its codes\n", recipe.hbfName.c_str(), source.c_str());
    return false;
  }
  std::printf("hbfmake: %s %dx%d, %ld glyphs in %ld cells, from %s\n", recipe.hbfName.c_str(), face.CellWidth(),
              face.CellHeight(), result.glyphs, result.cells, source.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: hbfmake OUTPUT_FOLDER [FONT_FOLDER]\n");
    return 2;
  }
  const std::string output = argv[1];
  const std::string fontFolder = argc == 3 ? argv[2] : kDefaultFontFolder;
  bool ok = true;
  // MakeFont runs before the && so every recipe is tried even after one fails; the exit code is 1
  // if any failed, and 2 for a wrong argument count.
  for (const hbfmake::FontRecipe& recipe : hbfmake::AllRecipes()) ok = MakeFont(recipe, fontFolder, output) && ok;
  return ok ? 0 : 1;
}
