#pragma once
// The HBF fuzz targets' files, held in a memory volume for the fuzzer
// process (no disk between an input and the reader); the reader's debug
// texts are silenced.

#include <cstdint>
#include <string>
#include <string_view>

#include "handheld/text/HbfDebugText.h"
#include "platform/fileio/MemoryVolume.h"

struct HbfFuzzVolume {
  HbfFuzzVolume() {
    SetHbfDebugSink([](const std::string&) {});
    SetHbfMessageSink([](const std::string&) {});
  }
  HbfFuzzVolume(const HbfFuzzVolume&) = delete;
  HbfFuzzVolume& operator=(const HbfFuzzVolume&) = delete;

  // A description and its bitmap file "f.bin" beside it; returns the description's path.
  std::wstring PutFont(std::string_view description, const uint8_t* bitmaps, size_t size) {
    volume.Put(kBitmapPath, std::string_view(reinterpret_cast<const char*>(bitmaps), size));
    volume.Put(kDescriptionPath, description);
    return kDescriptionPath;
  }

  static constexpr const wchar_t* kDescriptionPath = L"\\fuzz\\f.hbf";
  static constexpr const wchar_t* kBitmapPath = L"\\fuzz\\f.bin";
  fileio::MemoryVolume volume;
};
