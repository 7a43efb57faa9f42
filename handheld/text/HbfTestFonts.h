#pragma once
// Small HBF fonts for the drawing tests, written into a test's folder. Every
// font has the JIS-like codes 0x2121 to 0x217E; 0x2121 is a pattern with
// ink at (1, 2) and along row 5 (scaled with the font's size for larger
// boxes: the pattern sits in the top-left 8 x 8 pixels), every other code is
// solid ink.

#include <string>

#include "platform/testsupport/TempDir.h"

namespace hbftest {

inline std::string Description(int width, int height, const std::string& bitmapName) {
  return "HBF_START_FONT 1.1\nHBF_CODE_SCHEME JISX0208\nFONT test\nSIZE " + std::to_string(height) +
         " 75 75\nHBF_BITMAP_BOUNDING_BOX " + std::to_string(width) + " " + std::to_string(height) +
         " 0 0\nFONTBOUNDINGBOX " + std::to_string(width) + " " + std::to_string(height) +
         " 0 0\nHBF_START_BYTE_2_RANGES 1\nHBF_BYTE_2_RANGE 0x21-0x7E\nHBF_END_BYTE_2_RANGES\n"
         "HBF_START_CODE_RANGES 1\nHBF_CODE_RANGE 0x2121-0x217E " +
         bitmapName + " 0\nHBF_END_CODE_RANGES\nHBF_END_FONT\n";
}

// Writes "<name>" (an .hbf file name, possibly under a sub-folder) and its
// bitmap file; returns the description's path.
inline std::wstring WriteFont(const testsupport::TempDir& dir, const std::string& name, int width = 8,
                              int height = 8) {
  const size_t rowBytes = (size_t(width) + 7) / 8, glyphBytes = rowBytes * size_t(height);
  std::string bits(glyphBytes * 94, '\xFF');
  std::string pattern(glyphBytes, '\0');
  pattern[2 * rowBytes] = char(0x40);  // (1, 2)
  pattern[5 * rowBytes] = char(0xFF);  // row 5, the first 8 pixels
  bits.replace(0, glyphBytes, pattern);
  const std::string base = name.substr(0, name.rfind('.'));
  const std::string bitmapName = base.substr(base.find_last_of('/') + 1) + ".bin";
  dir.Write(base + ".bin", bits);
  return dir.Write(name, Description(width, height, bitmapName));
}

}  // namespace hbftest
