#pragma once
// A folder for the HBF fuzz targets' font files, made once per fuzzer process
// and removed when it ends; the reader's debug texts are silenced.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "handheld/text/HbfDebugText.h"

struct HbfFuzzFolder {
  explicit HbfFuzzFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
    SetHbfDebugSink([](const std::string&) {});
    SetHbfMessageSink([](const std::string&) {});
  }
  ~HbfFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  HbfFuzzFolder(const HbfFuzzFolder&) = delete;
  HbfFuzzFolder& operator=(const HbfFuzzFolder&) = delete;
  std::filesystem::path path;
};
