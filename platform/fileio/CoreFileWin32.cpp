// Win32 implementation of the core's file interface: wide paths, handheld
// device paths mapped under the device root.
#include <windows.h>

#include <utility>

#include "platform/fileio/CoreFile.h"
#include "platform/fileio/CoreFilePlatform.h"
#include "platform/fileio/DevicePath.h"
#include "platform/fileio/WideText.h"

namespace fileio {

namespace {
// handle_ is stored as void*, so each Win32 call casts it back.
HANDLE AsHandle(void* h) { return static_cast<HANDLE>(h); }
// Win32 takes wide paths directly, so only the device mapping applies.
std::wstring NativeName(const std::wstring& path) { return MapDevicePath(path); }
}  // namespace

// nullptr, not INVALID_HANDLE_VALUE, marks "no handle" throughout this file. A failed CreateFileW
// result is never stored.
void CoreFile::PlatformTake(CoreFile& other) { handle_ = std::exchange(other.handle_, nullptr); }

bool CoreFile::PlatformOpenRead(const std::wstring& path) {
  // FILE_SHARE_READ lets other readers open the file meanwhile but refuses writers and deleters
  // while it is open. OPEN_EXISTING fails on a missing name. Without backup semantics, a directory
  // fails to open too.
  HANDLE h = CreateFileW(NativeName(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = h;
  return true;
}

bool CoreFile::PlatformCreateNew(const std::wstring& path, bool hidden) {
  std::wstring name = NativeName(path);
  // CREATE_ALWAYS refuses to replace a hidden file unless the new one is hidden too.
  DWORD attributes = hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL;
  HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
  // The retry happens only when a normal file is wanted: the existing file's attributes are
  // cleared, hidden included, so CREATE_ALWAYS can then replace it. A hidden create already
  // matches a hidden file, so it is not retried.
  if (h == INVALID_HANDLE_VALUE && !hidden) {
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
  }
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = h;
  return true;
}

bool CoreFile::PlatformCreateExclusive(const std::wstring& path, bool hidden) {
  // CREATE_NEW fails for any name that exists, a link included.
  DWORD attributes = hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL;
  // Share mode 0 keeps every other open out while the new file is being written.
  HANDLE h = CreateFileW(NativeName(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = h;
  return true;
}

bool CoreFile::PlatformIsOpen() const { return handle_ != nullptr; }

void CoreFile::PlatformClose() {
  if (handle_) CloseHandle(AsHandle(handle_));
  handle_ = nullptr;
}

size_t CoreFile::PlatformRead(void* buffer, size_t size) {
  size_t done = 0;
  while (handle_ && done < size) {
    // ReadFile takes a DWORD length, so each call asks for at most 0x40000000 bytes. Example: 3
    // GiB is read as three 1 GiB calls. got == 0 means end of file and stops the loop.
    DWORD chunk = static_cast<DWORD>(size - done > 0x40000000 ? 0x40000000 : size - done);
    DWORD got = 0;
    if (!ReadFile(AsHandle(handle_), static_cast<char*>(buffer) + done, chunk, &got, nullptr) || got == 0)
      break;
    done += got;
  }
  return done;
}

size_t CoreFile::PlatformWrite(const void* buffer, size_t size) {
  size_t done = 0;
  while (handle_ && done < size) {
    // Same chunking as PlatformRead. A call that writes nothing ends the loop, so a short count
    // means the write failed.
    DWORD chunk = static_cast<DWORD>(size - done > 0x40000000 ? 0x40000000 : size - done);
    DWORD put = 0;
    if (!WriteFile(AsHandle(handle_), static_cast<const char*>(buffer) + done, chunk, &put, nullptr) ||
        put == 0)
      break;
    done += put;
  }
  return done;
}

bool CoreFile::PlatformSeek(int64_t offset, SeekFrom from) {
  if (!handle_) return false;
  // Any value other than Begin or Current is taken as FILE_END.
  DWORD method = from == SeekFrom::Begin ? FILE_BEGIN : from == SeekFrom::Current ? FILE_CURRENT : FILE_END;
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  // SetFilePointerEx fails for a negative resulting position, so a seek before the start is
  // refused, as on POSIX.
  return SetFilePointerEx(AsHandle(handle_), distance, nullptr, method) != 0;
}

int64_t CoreFile::PlatformTell() const {
  if (!handle_) return -1;
  LARGE_INTEGER zero{}, position{};
  // Moving zero bytes from the current position reports that position without changing it.
  if (!SetFilePointerEx(AsHandle(handle_), zero, &position, FILE_CURRENT)) return -1;
  return position.QuadPart;
}

int64_t CoreFile::PlatformSize() const {
  LARGE_INTEGER size{};
  if (!handle_ || !GetFileSizeEx(AsHandle(handle_), &size)) return -1;
  return size.QuadPart;
}

bool PlatformFileExists(const std::wstring& path) {
  // Any attributes, a directory's included, count as existing.
  return GetFileAttributesW(NativeName(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool PlatformRemoveFile(const std::wstring& path) {
  std::wstring name = NativeName(path);
  // DeleteFileW refuses a read-only file, so the attributes are cleared first. If the file is
  // missing, this call fails quietly and DeleteFileW reports the failure.
  SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileW(name.c_str()) != 0;
}

bool PlatformReplaceFileWith(const std::wstring& source, const std::wstring& target) {
  std::wstring to = NativeName(target);
  // MoveFileEx will not replace a hidden or read-only target.
  SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
  // MOVEFILE_REPLACE_EXISTING lets the source take the target's place. The source name no longer
  // exists afterwards.
  return MoveFileExW(NativeName(source).c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool PlatformSetFileHidden(const std::wstring& path) {
  std::wstring name = NativeName(path);
  DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // The hidden bit is ORed in, so the file's other attributes stay as they were.
  return SetFileAttributesW(name.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool PlatformIsFileHidden(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(NativeName(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

bool PlatformIsFileReadOnly(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(NativeName(path).c_str());
  // A directory is never reported read-only, matching the POSIX version.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

std::string PlatformLastError() {
  // Taken first, before any other call can reset the last error.
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER, the system allocates the text and stores its pointer
  // through this argument, hence the cast of &text. The buffer is freed with LocalFree below.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // When the system has no message, the fallback is "error " and the number, e.g. "error 5".
  std::wstring message = length && text ? std::wstring(text, length) : L"error " + std::to_wstring(code);
  if (text) LocalFree(text);
  // Trailing line breaks and periods are trimmed so the message fits inside a sentence. Example:
  // "Access is denied.\r\n" becomes "Access is denied".
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
    message.pop_back();
  return WideToUtf8(message);
}

}  // namespace fileio
