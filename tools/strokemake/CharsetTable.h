#pragma once
// Which Unicode character each two-byte code of JIS X 0208 and GB 2312
// stands for, taken from the C library's iconv tables at build time.

#include <cstdint>
#include <map>

namespace strokemake {

// Key -> code point. JIS keys are the row/cell bytes (0x3021); GB keys are
// the bytes a GB lesson holds (0xB0A1). Codes iconv does not map are left out.
using CodeTable = std::map<uint32_t, char32_t>;

// False when iconv lacks the conversion.
bool BuildJisTable(CodeTable& table);
bool BuildGbTable(CodeTable& table);

// Row ranges for the coverage report.
inline bool IsJisKanji(uint32_t key) { return key >= 0x3021 && key <= 0x7426; }
inline bool IsJisAlphanumeric(uint32_t key) { return (key >> 8) == 0x23; }
inline bool IsJisKana(uint32_t key) { return (key >> 8) == 0x24 || (key >> 8) == 0x25; }
inline bool IsGbHanzi(uint32_t key) { return key >= 0xB0A1 && key <= 0xF7FE; }

}  // namespace strokemake
