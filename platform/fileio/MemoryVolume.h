#pragma once
// Named byte buffers that stand in for the whole file system, for fuzzers
// and tests: while a volume is mounted, CoreFile and the file functions of
// CoreFile.h act on its buffers and never on the disk. They fail as the
// platform's files do: a missing name does not open, a read at the end is
// short, a seek before the start is refused.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fileio {

class MemoryVolume {
 public:
  // Mounts the new volume; volumes nest, and the newest one answers until
  // it is destroyed. One thread only.
  MemoryVolume();
  ~MemoryVolume();
  MemoryVolume(const MemoryVolume&) = delete;
  MemoryVolume& operator=(const MemoryVolume&) = delete;

  // The mounted volume, or null when the platform's files are in use.
  static MemoryVolume* Mounted() { return mounted_; }

  // A file of these bytes under `path`, replacing one that is there; files
  // opened before keep the contents they had.
  void Put(const std::wstring& path, std::string_view bytes);
  // The bytes of a file, or nothing when there is none.
  std::optional<std::string> Get(const std::wstring& path) const;

  // For CoreFile: the file's buffer (null when missing), a new empty file,
  // and the file functions.
  std::shared_ptr<std::string> Find(const std::wstring& path) const;
  std::shared_ptr<std::string> Create(const std::wstring& path);
  bool Exists(const std::wstring& path) const { return files_.count(path) != 0; }
  bool Remove(const std::wstring& path) { return files_.erase(path) != 0; }
  bool Rename(const std::wstring& source, const std::wstring& target);
  bool SetHidden(const std::wstring& path);
  bool IsHidden(const std::wstring& path) const;

 private:
  struct Entry {
    std::shared_ptr<std::string> bytes;
    bool hidden = false;
  };
  std::map<std::wstring, Entry> files_;
  MemoryVolume* previous_;
  static MemoryVolume* mounted_;
};

}  // namespace fileio
