#include "handheld/text/DefaultCodePage.h"

#include <cstdint>
#include <cstring>

namespace {
// 0x80 to 0x9F of Windows-1252; the five unassigned bytes map to themselves,
// as the platform's conversion does.
constexpr wchar_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Whether any byte has its top bit set, eight bytes at a time.
bool AnyHighByte(const unsigned char* in, size_t n) {
  uint64_t high = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, in + i, sizeof word);
    high |= word;
  }
  for (; i < n; ++i) high |= in[i];
  return (high & 0x8080808080808080ull) != 0;
}

// Corrects `widened`, text made from `bytes` one byte to one character, where
// a byte 0x80 to 0x9F stands for another character.
void FixWidenedCp1252(std::string_view bytes, wchar_t* widened) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (!AnyHighByte(in, n)) return;
  for (size_t i = 0; i < n; ++i) {
    if ((in[i] & 0xE0) == 0x80) widened[i] = kHigh[in[i] - 0x80];
  }
}

}  // namespace

// Widens in blocks of a fixed length, which the compiler turns into vector code.
void Cp1252ToWide(std::string_view bytes, wchar_t* out) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data());
  constexpr size_t kBlock = 16;
  size_t n = bytes.size();
  size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    for (size_t j = 0; j < kBlock; ++j) out[i + j] = static_cast<wchar_t>(in[i + j]);
  }
  for (; i < n; ++i) out[i] = static_cast<wchar_t>(in[i]);
  FixWidenedCp1252(bytes, out);
}

std::wstring DefaultCodePageToWide(std::string_view bytes) {
  std::wstring out(bytes.size(), L'\0');
  out.resize(DefaultCodePageToWide(bytes, out.data()));
  return out;
}

#if !defined(_WIN32)
size_t DefaultCodePageToWide(std::string_view bytes, wchar_t* out) {
  Cp1252ToWide(bytes, out);
  return bytes.size();
}
#endif
