#pragma once
// A fresh folder for one test's fixture files, removed with everything in it
// when the test ends. Fixtures are written in code, never committed.

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The full path of `name` inside the folder, as the core's wide path.
  std::wstring Path(std::string_view name) const;
  // Writes `bytes` exactly (no newline translation) and returns the path.
  std::wstring Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;  // empty when missing

 private:
  std::filesystem::path root_;
};

}  // namespace testsupport
