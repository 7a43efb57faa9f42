// POSIX implementation of the core's file interface (native builds).
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/CoreFilePlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/fileio/DevicePath.h"
#include "platform/fileio/WideText.h"

namespace fileio {

namespace {
// Device paths are first moved under the device root, then converted to UTF-8 for the POSIX calls;
// any other path is only converted.
std::string NativeName(const std::wstring& path) { return WideToUtf8(MapDevicePath(path)); }
}  // namespace

// The source is left holding -1, so its own PlatformClose does nothing and never closes the
// descriptor this object now owns.
void CoreFile::PlatformTake(CoreFile& other) { fd_ = std::exchange(other.fd_, -1); }

bool CoreFile::PlatformOpenRead(const std::wstring& path) {
  fd_ = ::open(NativeName(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  // open with O_RDONLY succeeds on a directory, so fstat rejects it here and a folder fails to
  // open. A failed fstat also closes the descriptor, so fd_ never stays set after a false return.
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    PlatformClose();
    return false;
  }
  return true;
}

bool CoreFile::PlatformCreateNew(const std::wstring& path, bool /*hidden*/) {
  // O_TRUNC empties a file that already exists. The 0644 mode is reduced further by the process
  // umask, and there is no hidden attribute to set.
  fd_ = ::open(NativeName(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  return true;
}

bool CoreFile::PlatformCreateExclusive(const std::wstring& path, bool /*hidden*/) {
  // With O_CREAT | O_EXCL, any existing name fails, a symbolic link included, so nothing is ever
  // written through a link. O_NOFOLLOW holds the same rule for the final component.
  fd_ = ::open(NativeName(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

bool CoreFile::PlatformIsOpen() const { return fd_ >= 0; }

void CoreFile::PlatformClose() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

size_t CoreFile::PlatformRead(void* buffer, size_t size) {
  if (fd_ < 0) return 0;
  size_t done = 0;
  // read may return fewer bytes than asked, so the loop keeps reading. A 0 (end of file) or -1
  // (error) stops it, and the count so far is returned. Example: with 3 bytes left, a 32-byte read
  // returns 3.
  while (done < size) {
    ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

size_t CoreFile::PlatformWrite(const void* buffer, size_t size) {
  if (fd_ < 0) return 0;
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool CoreFile::PlatformSeek(int64_t offset, SeekFrom from) {
  if (fd_ < 0) return false;
  // Any value other than Begin or Current is taken as End.
  int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  // lseek fails when the new position would be negative, so a seek before the start is refused. A
  // position past the end is accepted, and a later read there returns 0.
  return ::lseek(fd_, static_cast<off_t>(offset), whence) >= 0;
}

int64_t CoreFile::PlatformTell() const {
  if (fd_ < 0) return -1;
  return ::lseek(fd_, 0, SEEK_CUR);
}

int64_t CoreFile::PlatformSize() const {
  struct stat st {};
  // -1 both for a closed file and for a failed fstat.
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool PlatformFileExists(const std::wstring& path) {
  struct stat st {};
  return ::stat(NativeName(path).c_str(), &st) == 0;
}

bool PlatformRemoveFile(const std::wstring& path) { return ::unlink(NativeName(path).c_str()) == 0; }

bool PlatformReplaceFileWith(const std::wstring& source, const std::wstring& target) {
  return std::rename(NativeName(source).c_str(), NativeName(target).c_str()) == 0;
}

bool PlatformIsFileReadOnly(const std::wstring& path) {
  struct stat st {};
  const std::string name = NativeName(path);
  if (::stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // Read-only when no write bit is set at all, or when access() says this process may not write,
  // as when only another user's bit allows it. Missing paths and directories count as not
  // read-only.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.c_str(), W_OK) != 0;
}

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
std::string PlatformLastError() { return std::strerror(errno); }

// POSIX has no hidden attribute; the leading-dot convention would rename the file.
bool PlatformSetFileHidden(const std::wstring& path) { return PlatformFileExists(path); }
// Always false: with no attribute, nothing is ever recorded as hidden.
bool PlatformIsFileHidden(const std::wstring&) { return false; }

}  // namespace fileio
