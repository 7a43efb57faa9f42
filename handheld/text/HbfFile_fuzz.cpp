// Fuzzes a font description together with its bitmap file, then fetches
// glyphs from whatever the reader accepted. Input: a 2-byte description
// length (little-endian), the description, and the rest as "f.bin"; the
// first bytes after the length also choose the codes fetched.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "handheld/text/HbfFile.h"
#include "handheld/text/HbfFuzzFolder.h"

namespace {

const std::filesystem::path& Folder() {
  static const HbfFuzzFolder folder("fuzz_hbf");
  return folder.path;
}

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t length = data[0] | size_t(data[1]) << 8;
  data += 2;
  size -= 2;
  if (length > size) length = size;
  const std::filesystem::path& folder = Folder();
  WriteFile(folder / "f.hbf", data, length);
  WriteFile(folder / "f.bin", data + length, size - length);

  std::unique_ptr<CHBFFile> font = CHBFFile::Open((folder / "f.hbf").wstring());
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
