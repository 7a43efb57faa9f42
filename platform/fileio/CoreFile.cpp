// The core's file interface: a mounted memory volume answers first (fuzzers
// and tests), else the platform's own files.
#include "platform/fileio/CoreFile.h"

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <cstdint>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/fileio/CoreFilePlatform.h"
#include "platform/fileio/MemoryVolume.h"

namespace fileio {

CoreFile::~CoreFile() { Close(); }

// The member defaults make this object empty before the assignment closes it and takes over
// other's file.
CoreFile::CoreFile(CoreFile&& other) noexcept { *this = std::move(other); }

CoreFile& CoreFile::operator=(CoreFile&& other) noexcept {
  if (this != &other) {
    // The current file is closed first so that its handle is not lost. other is left empty, with
    // no path, no memory file and position 0.
    Close();
    path_ = std::move(other.path_);
    other.path_.clear();
    memory_ = std::move(other.memory_);
    memoryPosition_ = std::exchange(other.memoryPosition_, 0);
    memoryWritable_ = other.memoryWritable_;
    PlatformTake(other);
  }
  return *this;
}

bool CoreFile::OpenRead(const std::wstring& path) {
  Close();
  // While a volume is mounted, it answers alone: a path missing from it fails without trying the
  // platform's files.
  if (MemoryVolume* volume = MemoryVolume::Mounted()) {
    memory_ = volume->Find(path);
    if (!memory_) return false;
  } else if (!PlatformOpenRead(path)) {
    return false;
  }
  // path_ is set only on success, so a failed open leaves the object closed.
  path_ = path;
  return true;
}

bool CoreFile::CreateNew(const std::wstring& path, bool hidden) {
  Close();
  if (MemoryVolume* volume = MemoryVolume::Mounted()) {
    memory_ = volume->Create(path);
    // memoryWritable_ makes Read refuse this file and Write accept it.
    memoryWritable_ = true;
    if (hidden) volume->SetHidden(path);
  } else if (!PlatformCreateNew(path, hidden)) {
    return false;
  }
  path_ = path;
  return true;
}

bool CoreFile::CreateExclusive(const std::wstring& path, bool hidden) {
  Close();
  if (MemoryVolume* volume = MemoryVolume::Mounted()) {
    // The memory volume is checked and then created through CreateNew, which handles the hidden
    // flag and sets path_.
    if (volume->Exists(path)) return false;
    return CreateNew(path, hidden);
  }
  if (!PlatformCreateExclusive(path, hidden)) return false;
  path_ = path;
  return true;
}

bool CoreFile::IsOpen() const { return memory_ != nullptr || PlatformIsOpen(); }

void CoreFile::Close() {
  memory_.reset();
  memoryPosition_ = 0;
  memoryWritable_ = false;
  PlatformClose();
  path_.clear();
}

size_t CoreFile::Read(void* buffer, size_t size) {
  if (!memory_) return PlatformRead(buffer, size);
  if (memoryWritable_) return 0;  // the platforms refuse to read a file opened for writing
  // Reading at position 8 of a 10-byte file with size 5 copies 2 bytes. A position past the end,
  // reachable through Seek, reads 0.
  const int64_t length = static_cast<int64_t>(memory_->size());
  if (memoryPosition_ >= length) return 0;
  const size_t n = std::min(size, static_cast<size_t>(length - memoryPosition_));
  std::memcpy(buffer, memory_->data() + memoryPosition_, n);
  memoryPosition_ += static_cast<int64_t>(n);
  return n;
}

size_t CoreFile::Write(const void* buffer, size_t size) {
  if (!memory_) return PlatformWrite(buffer, size);
  if (!memoryWritable_) return 0;
  const size_t end = static_cast<size_t>(memoryPosition_) + size;
  // end can only be smaller than size if position plus size wrapped around.
  if (end < size) return 0;
  // Writing past the end fills the gap with zero bytes, as the platforms do;
  // a disk that is full writes nothing.
  try {
    if (memory_->size() < end) memory_->resize(end, '\0');
  } catch (const std::exception&) {
    return 0;
  }
  std::memcpy(memory_->data() + memoryPosition_, buffer, size);
  memoryPosition_ = static_cast<int64_t>(end);
  return size;
}

bool CoreFile::Seek(int64_t offset, SeekFrom from) {
  if (!memory_) return PlatformSeek(offset, from);
  const int64_t base = from == SeekFrom::Begin ? 0
                       : from == SeekFrom::Current ? memoryPosition_
                                                   : static_cast<int64_t>(memory_->size());
  // Refuses a position below zero or one beyond INT64_MAX, but allows positions past the end. For
  // example, End with offset -3 on 10 bytes gives 7.
  if (offset < 0 ? base + offset < 0 : base > INT64_MAX - offset) return false;
  memoryPosition_ = base + offset;
  return true;
}

int64_t CoreFile::Tell() const { return memory_ ? memoryPosition_ : PlatformTell(); }

int64_t CoreFile::Size() const { return memory_ ? static_cast<int64_t>(memory_->size()) : PlatformSize(); }

// Each free function below asks the mounted memory volume first and otherwise the platform.
bool FileExists(const std::wstring& path) {
  if (MemoryVolume* volume = MemoryVolume::Mounted()) return volume->Exists(path);
  return PlatformFileExists(path);
}

bool RemoveFile(const std::wstring& path) {
  if (MemoryVolume* volume = MemoryVolume::Mounted()) return volume->Remove(path);
  return PlatformRemoveFile(path);
}

bool ReplaceFileWith(const std::wstring& source, const std::wstring& target) {
  if (MemoryVolume* volume = MemoryVolume::Mounted()) return volume->Rename(source, target);
  return PlatformReplaceFileWith(source, target);
}

bool SetFileHidden(const std::wstring& path) {
  if (MemoryVolume* volume = MemoryVolume::Mounted()) return volume->SetHidden(path);
  return PlatformSetFileHidden(path);
}

bool IsFileHidden(const std::wstring& path) {
  if (MemoryVolume* volume = MemoryVolume::Mounted()) return volume->IsHidden(path);
  return PlatformIsFileHidden(path);
}

bool IsFileReadOnly(const std::wstring& path) {
  // A memory volume has no read-only files.
  if (MemoryVolume::Mounted()) return false;
  return PlatformIsFileReadOnly(path);
}

std::string LastFileError() { return PlatformLastError(); }

bool ReadFileWhole(const std::wstring& path, std::string* bytes, std::string* reason, int64_t mostBytes) {
  CoreFile file;
  bytes->clear();
  if (!file.OpenRead(path)) {
    if (reason) *reason = LastFileError();
    return false;
  }
  const int64_t size = file.Size();
  // With a limit set, a size that cannot be known (-1) is refused as well.
  if (mostBytes >= 0 && (size < 0 || size > mostBytes)) {
    if (reason) *reason = "the file is larger than " + std::to_string(mostBytes) + " bytes";
    return false;
  }
  if (size > 0) bytes->reserve(static_cast<size_t>(size));
  char buffer[65536];
  for (;;) {
    const size_t n = file.Read(buffer, sizeof buffer);
    bytes->append(buffer, n);
    // Only a full buffer means more may follow. For a 100000-byte file, 65536 bytes come back and
    // then 34464, which matches the size.
    if (n == sizeof buffer) continue;
    // A short read ends the file only where the file ends: anything else is a read error.
    if (size >= 0 && static_cast<int64_t>(bytes->size()) < size) {
      if (reason) *reason = "the file could not be read to its end";
      bytes->clear();
      return false;
    }
    return true;
  }
}

namespace {

// A name beside `path` that no other writer picks: the time, the process's
// address space layout and a count make it, and CreateExclusive checks it.
std::wstring PartialName(const std::wstring& path, unsigned attempt) {
  // The seed XORs the address of the path argument with the steady clock's count. Its low 32 bits
  // give eight hex digits and the attempt's low byte two more. For example, 0x1a2b3c4d and attempt
  // 3 give path + ".1a2b3c4d03.part", which fits the 40-character suffix.
  const uintptr_t seed = reinterpret_cast<uintptr_t>(&path) ^
                         static_cast<uintptr_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  wchar_t suffix[40];
  std::swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%08lx%02x.part",
                static_cast<unsigned long>(seed & 0xFFFFFFFFu), attempt & 0xFF);
  return path + suffix;
}

}  // namespace

bool WriteFileWhole(const std::wstring& path, std::string_view bytes, bool hidden, std::string* reason) {
  auto fail = [&](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  if (IsFileReadOnly(path)) return fail("the file is read-only");
  CoreFile file;
  std::wstring partial;
  // Attempts 0 to 16 allow 17 names. A failure that leaves no file of that name is an error rather
  // than a name clash, so it ends the loop at once.
  for (unsigned attempt = 0; !file.IsOpen(); ++attempt) {
    partial = PartialName(path, attempt);
    if (file.CreateExclusive(partial, hidden)) break;
    // Another file of that name is left alone; only so many names are tried.
    if (!FileExists(partial) || attempt == 16) return fail(LastFileError());
  }
  // All the bytes go out in one Write, and a short count is a failure. The error text is taken
  // before Close and RemoveFile, which could replace the last error.
  const bool complete = file.Write(bytes.data(), bytes.size()) == bytes.size();
  const std::string writeError = complete ? std::string() : LastFileError();
  file.Close();
  if (!complete) {
    RemoveFile(partial);
    return fail(writeError);
  }
  // The partial file replaces path only once it is complete and closed. If the replacement fails,
  // the partial file is removed.
  if (!ReplaceFileWith(partial, path)) {
    const std::string why = LastFileError();
    RemoveFile(partial);
    return fail(why);
  }
  // The hidden attribute is applied again under the final name.
  if (hidden) SetFileHidden(path);
  return true;
}

}  // namespace fileio
