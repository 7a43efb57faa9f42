// Any bytes as UTF-8: no crash, and the result converts back without loss of
// what was well-formed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fileio/WideText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::wstring wide = fileio::Utf8ToWide(bytes);
  std::string again = fileio::WideToUtf8(wide);
  if (fileio::Utf8ToWide(again) != wide) __builtin_trap();
  return 0;
}
