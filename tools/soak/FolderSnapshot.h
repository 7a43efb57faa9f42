#pragma once
// What a folder holds, file by file, to see what a run changed or left behind.

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FileFacts {
  uint64_t size = 0;
  uint64_t written = 0;  // last write time
  uint64_t hash = 0;     // of the contents, when taken with contents
  bool operator==(const FileFacts& other) const {
    return size == other.size && written == other.written && hash == other.hash;
  }
};

class FolderSnapshot {
 public:
  // Every file under `root` (relative paths with backslashes), with a hash
  // of each file's contents when `contents` is set.
  static FolderSnapshot Take(const std::wstring& root, bool contents);

  const std::map<std::wstring, FileFacts>& Files() const { return files_; }
  bool Has(const std::wstring& name) const { return files_.count(name) != 0; }
  // The files that are new or differ from `before`, and those that are gone.
  std::vector<std::wstring> ChangedSince(const FolderSnapshot& before) const;
  std::vector<std::wstring> GoneSince(const FolderSnapshot& before) const;

 private:
  void Add(const std::wstring& root, const std::wstring& relative, bool contents);

  std::map<std::wstring, FileFacts> files_;
};

std::string Narrow(const std::wstring& text);
bool EndsWith(const std::wstring& text, const std::wstring& end);
