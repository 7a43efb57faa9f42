#include "tools/strokemake/CharsetTable.h"

#include <iconv.h>

namespace strokemake {

namespace {

// Converts every two-byte code (lead | 0x80, trail | 0x80 for JIS through
// EUC-JP) from `charset` to UTF-32 and keeps the single characters.
bool BuildTable(const char* charset, uint32_t keyOffset, uint8_t firstLead, uint8_t lastLead,
                CodeTable& table) {
  iconv_t cd = iconv_open("UTF-32LE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (unsigned lead = firstLead; lead <= lastLead; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      unsigned char out[8] = {};
      char* inPtr = in;
      char* outPtr = reinterpret_cast<char*>(out);
      size_t inLeft = 2, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
          outLeft != 4)
        continue;
      const char32_t code = out[0] | (out[1] << 8) | (out[2] << 16) | (char32_t{out[3]} << 24);
      table[((lead << 8) | trail) - keyOffset] = code;
    }
  }
  iconv_close(cd);
  return true;
}

}  // namespace

bool BuildJisTable(CodeTable& table) { return BuildTable("EUC-JP", 0x8080, 0xA1, 0xFE, table); }

bool BuildGbTable(CodeTable& table) { return BuildTable("GB2312", 0, 0xA1, 0xF7, table); }

}  // namespace strokemake
