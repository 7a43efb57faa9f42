/*
 * Records every file below a folder by relative path, with its size, last write time and, on
 * request, a hash of its bytes, and compares two such records. Take starts the recursive Add at
 * the root. ChangedSince and GoneSince then compare a later snapshot with an earlier one, so
 * callers take one snapshot before and one after whatever may write. Narrow and EndsWith are small
 * string helpers used with those paths.
 */
#include "tools/soak/FolderSnapshot.h"

#include <cwctype>

#include "platform/win32/ScopedHandles.h"

namespace {

uint64_t HashFile(const std::wstring& path) {
  // Sharing read, write and delete lets a file be hashed while the program under soak still holds
  // it open.
  win32::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
  uint64_t hash = 1469598103934665603ull;
  // A file that cannot be opened hashes to 0, which ChangedSince treats as no hash at all.
  if (!file) return 0;
  unsigned char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    // Each byte is xored in and the result multiplied, wrapping at 64 bits, so the order of the
    // bytes matters as well as their values.
    for (DWORD i = 0; i < read; ++i) hash = (hash ^ buffer[i]) * 1099511628211ull;
  }
  return hash;
}

// Closes the search handle however Add leaves its loop, including inside the recursive calls.
struct ScopedFind {
  HANDLE handle;
  ~ScopedFind() {
    if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
  }
};

}  // namespace

FolderSnapshot FolderSnapshot::Take(const std::wstring& root, bool contents) {
  FolderSnapshot snapshot;
  snapshot.Add(root, L"", contents);
  return snapshot;
}

void FolderSnapshot::Add(const std::wstring& root, const std::wstring& relative, bool contents) {
  const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
  WIN32_FIND_DATAW found{};
  ScopedFind find{FindFirstFileW((folder + L"\\*").c_str(), &found)};
  // A folder that cannot be listed gives an invalid handle, so the loop never runs and the folder
  // adds no files.
  for (bool more = find.handle != INVALID_HANDLE_VALUE; more; more = FindNextFileW(find.handle, &found)) {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
    // Folders are not recorded themselves, only the files in them, so an empty folder leaves no
    // trace in a snapshot.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      Add(root, path, contents);
      continue;
    }
    FileFacts facts;
    // Example: a high part of 1 and a low part of 16 give 4294967312 bytes.
    facts.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    facts.written =
        (static_cast<uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) | found.ftLastWriteTime.dwLowDateTime;
    if (contents) facts.hash = HashFile(root + L"\\" + path);
    files_[path] = facts;
  }
}

std::vector<std::wstring> FolderSnapshot::ChangedSince(const FolderSnapshot& before) const {
  std::vector<std::wstring> changed;
  for (const auto& [name, facts] : files_) {
    auto old = before.files_.find(name);
    // A hash counts only when both snapshots have one; a snapshot taken without contents, or an
    // unreadable file, is compared by size and write time alone. A name missing from `before`
    // counts as changed.
    if (old == before.files_.end() || old->second.size != facts.size || old->second.written != facts.written ||
        (old->second.hash && facts.hash && old->second.hash != facts.hash))
      changed.push_back(name);
  }
  return changed;
}

std::vector<std::wstring> FolderSnapshot::GoneSince(const FolderSnapshot& before) const {
  std::vector<std::wstring> gone;
  for (const auto& entry : before.files_)
    if (!files_.count(entry.first)) gone.push_back(entry.first);
  return gone;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return std::string();
  // The first call only measures the UTF-8 length; the second fills a string of exactly that size.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  if (text.size() < end.size()) return false;
  // Compared character by character in lower case, so "LESSON.KF" ends with ".kf".
  for (size_t i = 0; i < end.size(); ++i)
    if (std::towlower(text[text.size() - end.size() + i]) != std::towlower(end[i])) return false;
  return true;
}
