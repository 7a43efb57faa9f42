#pragma once
// The five fonts the study program looks for, and where each comes from.

#include <cstdint>
#include <string>
#include <vector>

namespace hbfmake {

struct Byte2Span {
  uint8_t first;
  uint8_t last;
};

struct FontRecipe {
  std::string hbfName;     // the description the program opens
  std::string bitmapName;  // its bitmap file, beside it
  std::string source;      // the PCF file under the font folder
  std::string codeScheme;
  uint8_t firstRow;        // high bytes of the codes the font answers for
  uint8_t lastRow;
  std::vector<Byte2Span> byte2;
  // What is taken away from an HBF code to give the source font's code: the
  // GB and KS X 1001 fonts are indexed by the 7-bit form of the codes that
  // their lessons carry with the top bits set.
  uint16_t fontCodeMask;

  uint32_t FontCode(uint16_t code) const { return code & fontCodeMask; }
};

const std::vector<FontRecipe>& AllRecipes();

}  // namespace hbfmake
