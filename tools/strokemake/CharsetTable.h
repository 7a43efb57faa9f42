#pragma once
// Which Unicode character each two-byte code of JIS X 0208, GB 2312, Big5
// and KS X 1001 stands for, taken from the C library's iconv tables at build
// time.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace strokemake {

// Key -> code point. JIS keys are the row/cell bytes (0x3021); GB keys are
// the bytes a GB lesson holds (0xB0A1). Codes iconv does not map are left out.
using CodeTable = std::map<uint32_t, char32_t>;

// False when iconv lacks the conversion.
bool BuildJisTable(CodeTable& table);
bool BuildGbTable(CodeTable& table);
// Big5 keys are the Big5 bytes (0xA440); KS X 1001 keys the EUC-KR bytes (0xCAA1).
bool BuildBig5Table(CodeTable& table);
bool BuildKsTable(CodeTable& table);

// Code points whose canonical decomposition is one other code point (the
// compatibility ideographs among them), from UnicodeData.txt's field 5.
using CanonicalSingles = std::map<char32_t, char32_t>;
// False (with a message in `error`) when the file cannot be read or holds
// no such decomposition.
bool ReadCanonicalSingles(const std::filesystem::path& unicodeData, CanonicalSingles& singles, std::string& error);
// The character a code stands for once decomposed (itself when it has no
// single canonical decomposition).
char32_t Canonical(const CanonicalSingles& singles, char32_t code);

// Row ranges for the coverage report.
inline bool IsJisKanji(uint32_t key) { return key >= 0x3021 && key <= 0x7426; }
inline bool IsJisAlphanumeric(uint32_t key) { return (key >> 8) == 0x23; }
inline bool IsJisKana(uint32_t key) { return (key >> 8) == 0x24 || (key >> 8) == 0x25; }
inline bool IsGbHanzi(uint32_t key) { return key >= 0xB0A1 && key <= 0xF7FE; }
inline bool IsBig5Level1(uint32_t key) { return key >= 0xA440 && key <= 0xC67E; }
inline bool IsBig5Level2(uint32_t key) { return key >= 0xC940 && key <= 0xF9D5; }
inline bool IsBig5Hanzi(uint32_t key) { return IsBig5Level1(key) || IsBig5Level2(key); }
inline bool IsKsHanja(uint32_t key) { return key >= 0xCAA1 && key <= 0xFDFE; }

}  // namespace strokemake
