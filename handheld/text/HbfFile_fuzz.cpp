// Fuzzes a font description together with its bitmap file, then fetches
// glyphs from whatever the reader accepted. Input: a 2-byte description
// length (little-endian), the description, and the rest as "f.bin"; the
// first bytes after the length also choose the codes fetched.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "handheld/text/HbfFile.h"
#include "handheld/text/HbfFuzzVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t length = data[0] | size_t(data[1]) << 8;
  data += 2;
  size -= 2;
  if (length > size) length = size;
  static HbfFuzzVolume files;
  const std::wstring path =
      files.PutFont(std::string_view(reinterpret_cast<const char*>(data), length), data + length, size - length);

  std::unique_ptr<CHBFFile> font = CHBFFile::Open(path);
  if (!font) return 0;
  font->SetSeekRetryWait([](unsigned) {});
  // Every range's ends and a spread of other codes.
  for (const HbfCodeRange& r : font->CodeRanges()) {
    font->GetBitmap(r.first);
    font->GetBitmap(r.last);
    font->GetBitmap(uint16_t(r.first + (r.last - r.first) / 2));
  }
  for (uint32_t code = 0; code <= 0xFFFF; code += 0x0FFF) font->GetBitmap(uint16_t(code));
  font->GetBitmap(0x3021);
  return 0;
}
