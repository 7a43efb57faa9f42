#include "tools/hbfmake/FontRecipe.h"

namespace hbfmake {

const std::vector<FontRecipe>& AllRecipes() {
  static const std::vector<FontRecipe> recipes = {
      // JIS X 0208: rows and cells 0x21 to 0x7E, as the Japanese decoders deliver them.
      {"kanji24.hbf", "kanji24.bin", "jiskan24.pcf.gz", "JISX0208-1983", 0x21, 0x74, {{0x21, 0x7E}}, 0xFFFF},
      {"JIS16.hbf", "JIS16.bin", "j90-16.pcf.gz", "JISX0208-1990", 0x21, 0x74, {{0x21, 0x7E}}, 0xFFFF},
      // Big5: the raw two bytes.
      {"dxib5p.hbf", "dxib5p.bin", "taipei16.pcf.gz", "Big5", 0xA1, 0xF9, {{0x40, 0x7E}, {0xA1, 0xFE}}, 0xFFFF},
      // GB 2312 and KS X 1001: the raw bytes with their top bits set.
      {"dxi24.hbf", "dxi24.bin", "gb24st.pcf.gz", "GB2312-1980", 0xA1, 0xF7, {{0xA1, 0xFE}}, 0x7F7F},
      {"uwksc-16.hbf", "uwksc-16.bin", "hanglm16.pcf.gz", "KSC5601-1987", 0xA1, 0xFD, {{0xA1, 0xFE}}, 0x7F7F},
  };
  return recipes;
}

}  // namespace hbfmake
