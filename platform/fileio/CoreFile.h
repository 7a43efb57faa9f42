#pragma once
// The portable core's one way to reach files. The Win32 implementation takes
// wide paths and maps handheld device paths (see DevicePath.h); the POSIX one
// takes the same wide paths as UTF-8 file names.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fileio {

enum class SeekFrom { Begin, Current, End };

// Owns one open file handle; closes it when destroyed. Move-only.
class CoreFile {
 public:
  CoreFile() = default;
  ~CoreFile();
  CoreFile(CoreFile&& other) noexcept;
  CoreFile& operator=(CoreFile&& other) noexcept;
  CoreFile(const CoreFile&) = delete;
  CoreFile& operator=(const CoreFile&) = delete;

  // Existing file only, read access, others may read too.
  bool OpenRead(const std::wstring& path);
  // Creates the file anew (replacing one that exists), write access, no
  // sharing; `hidden` sets the hidden attribute where the platform has one.
  bool CreateNew(const std::wstring& path, bool hidden = false);
  // Creates a file that is not there yet, never through a symbolic link:
  // false when anything of that name exists.
  bool CreateExclusive(const std::wstring& path, bool hidden = false);

  bool IsOpen() const;
  void Close();
  const std::wstring& Path() const { return path_; }

  // Both return the number of bytes transferred (0 at the end or on error).
  size_t Read(void* buffer, size_t size);
  size_t Write(const void* buffer, size_t size);
  // Moves the file position; false when the platform refuses.
  bool Seek(int64_t offset, SeekFrom from = SeekFrom::Begin);
  int64_t Tell() const;
  int64_t Size() const;  // -1 when unknown

 private:
  // The platform's own file, used when no memory volume is mounted.
  bool PlatformOpenRead(const std::wstring& path);
  bool PlatformCreateNew(const std::wstring& path, bool hidden);
  bool PlatformCreateExclusive(const std::wstring& path, bool hidden);
  bool PlatformIsOpen() const;
  void PlatformClose();
  void PlatformTake(CoreFile& other);
  size_t PlatformRead(void* buffer, size_t size);
  size_t PlatformWrite(const void* buffer, size_t size);
  bool PlatformSeek(int64_t offset, SeekFrom from);
  int64_t PlatformTell() const;
  int64_t PlatformSize() const;

  std::wstring path_;
  // A file of the mounted memory volume (see MemoryVolume.h), when one is.
  std::shared_ptr<std::string> memory_;
  int64_t memoryPosition_ = 0;
  bool memoryWritable_ = false;  // created for writing, else opened for reading
#ifdef _WIN32
  void* handle_ = nullptr;  // HANDLE; null when closed
#else
  int fd_ = -1;
#endif
};

bool FileExists(const std::wstring& path);
bool RemoveFile(const std::wstring& path);
// Replaces `target` by `source` in one step where the platform allows it, so
// a reader sees either the old file or the new one, never a partial file.
bool ReplaceFileWith(const std::wstring& source, const std::wstring& target);
bool SetFileHidden(const std::wstring& path);
bool IsFileHidden(const std::wstring& path);
// True for a file marked read-only (or one the user may not write).
bool IsFileReadOnly(const std::wstring& path);
// The system's reason for the last file function that failed, as a sentence
// fragment ("Permission denied").
std::string LastFileError();

// The whole file in `bytes`; false, with the system's reason in `reason`
// when given, when it cannot be opened, a read fails before its end or it
// is longer than `mostBytes` (when not negative).
bool ReadFileWhole(const std::wstring& path, std::string* bytes, std::string* reason = nullptr,
                   int64_t mostBytes = -1);

// Writes `bytes` to a fresh file created beside `path` under a name of its
// own (never an existing file, never through a link), which takes `path`'s
// place only once it is complete, so the file there is never lost or left
// half written; false, with nothing left beside it and the reason in
// `reason` when given, when that fails. A read-only `path` is refused.
// `hidden` keeps the file hidden.
bool WriteFileWhole(const std::wstring& path, std::string_view bytes, bool hidden = false,
                    std::string* reason = nullptr);

}  // namespace fileio
