/*
 * Creates a uniquely named folder under the system temp folder and removes it on destruction. File
 * names are taken as UTF-8 and resolved inside that folder.
 */
#include "platform/testsupport/TempDir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

namespace {
// The bytes are copied into a u8string, so the path reads them as UTF-8.
fs::path FromUtf8(std::string_view name) { return fs::path(std::u8string(name.begin(), name.end())); }
}  // namespace

TempDir::TempDir() {
  // Two folders made in the same clock tick still differ by this shared counter.
  static std::atomic<unsigned> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::ostringstream name;
  name << "bmtest-" << stamp << '-' << counter++;
  root_ = fs::temp_directory_path() / name.str();
  fs::create_directories(root_);
}

// Only error_code overloads are used, so the destructor never throws, and a failure leaves the
// folder behind.
TempDir::~TempDir() {
  std::error_code ignored;
  // Hidden or read-only fixtures must not survive the test.
  for (auto& entry : fs::recursive_directory_iterator(root_, ignored))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

std::wstring TempDir::Path(std::string_view name) const {
  return (root_ / FromUtf8(name)).wstring();
}

std::wstring TempDir::Write(std::string_view name, std::string_view bytes) const {
  fs::path path = root_ / FromUtf8(name);
  // Missing parent folders are created, so a name such as "a/b.txt" works.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.wstring();
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(root_ / FromUtf8(name), std::ios::binary);
  // A missing file leaves the stream failed, which yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
