#include "tools/strokemake/CharsetTable.h"

#include <iconv.h>

#include <cstdlib>
#include <fstream>

namespace strokemake {

namespace {

// Converts every two-byte code (lead | 0x80, trail | 0x80 for JIS through
// EUC-JP) from `charset` to UTF-32 and keeps the single characters. Big5's
// trail bytes also run from 0x40 to 0x7E.
bool BuildTable(const char* charset, uint32_t keyOffset, uint8_t firstLead, uint8_t lastLead,
                CodeTable& table, bool lowTrails = false) {
  iconv_t cd = iconv_open("UTF-32LE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (unsigned lead = firstLead; lead <= lastLead; ++lead) {
    for (unsigned trail = lowTrails ? 0x40 : 0xA1; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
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

bool BuildBig5Table(CodeTable& table) { return BuildTable("BIG5", 0, 0xA1, 0xF9, table, true); }

bool BuildKsTable(CodeTable& table) { return BuildTable("EUC-KR", 0, 0xA1, 0xFE, table); }

bool ReadCanonicalSingles(const std::filesystem::path& unicodeData, CanonicalSingles& singles, std::string& error) {
  singles.clear();
  std::ifstream in(unicodeData);
  if (!in) {
    error = "cannot read " + unicodeData.string();
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // code;name;category;combining;bidi;decomposition;...
    size_t field = 0, start = 0;
    std::string code, decomposition;
    for (size_t i = 0; i <= line.size() && field <= 5; ++i) {
      if (i < line.size() && line[i] != ';') continue;
      if (field == 0) code = line.substr(start, i - start);
      if (field == 5) decomposition = line.substr(start, i - start);
      ++field;
      start = i + 1;
    }
    // A compatibility decomposition starts with "<tag>"; two or more code
    // points are a sequence, not another character.
    if (decomposition.empty() || decomposition[0] == '<' || decomposition.find(' ') != std::string::npos) continue;
    char* end = nullptr;
    const unsigned long from = std::strtoul(code.c_str(), &end, 16);
    if (*end != '\0') continue;
    const unsigned long to = std::strtoul(decomposition.c_str(), &end, 16);
    if (*end != '\0') continue;
    singles[static_cast<char32_t>(from)] = static_cast<char32_t>(to);
  }
  if (singles.empty()) {
    error = unicodeData.string() + " holds no canonical decomposition";
    return false;
  }
  return true;
}

char32_t Canonical(const CanonicalSingles& singles, char32_t code) {
  // Decompositions of one code point are final in UnicodeData.txt, but
  // follow them anyway rather than trust that.
  for (int i = 0; i < 4; ++i) {
    const auto found = singles.find(code);
    if (found == singles.end()) break;
    code = found->second;
  }
  return code;
}

}  // namespace strokemake
