/*
 * Maps the handheld's folder and storage-card calls onto the desktop. A storage-card search lists
 * every "Storage Card*" folder under the device root at once, sorts them, and hands them out one
 * per call from the heap object the handle points to; FindCloseStorageCard deletes that object.
 * File searches and folder creation pass device paths through fileio::MapDevicePath before calling
 * Win32.
 */
#include "platform/pocketpc/DeviceFolders.h"

#include <algorithm>

#include "platform/fileio/DevicePath.h"

namespace pocketpc {

class StorageCardSearch {
 public:
  // A snapshot taken and sorted by FindFirstStorageCard; next is the index of the card to hand out
  // next.
  std::vector<WIN32_FIND_DATAW> cards;
  size_t next = 0;
};

namespace {

bool IsFolder(const WIN32_FIND_DATAW& data) { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// "Storage Card" sorts before "Storage Card2", which sorts before "Storage Card10".
bool CardOrder(const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
  std::wstring x = a.cFileName, y = b.cFileName;
  // Shorter names come first, and equal lengths compare by characters. "Storage Card" (12
  // characters) comes before "Storage Card2" (13), which comes before "Storage Card10" (14).
  if (x.size() != y.size()) return x.size() < y.size();
  return x < y;
}

bool TakeNext(StorageCardSearch* search, WIN32_FIND_DATAW* data) {
  // A null handle or a used-up list sets ERROR_NO_MORE_FILES, so callers can check GetLastError as
  // they would after FindNextFileW.
  if (!search || search->next >= search->cards.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  *data = search->cards[search->next++];
  return true;
}

}  // namespace

bool GetSpecialFolderPath(int folder, std::wstring* path) {
  switch (folder) {
    case kFolderPrograms:
      *path = L"\\Windows\\Start Menu\\Programs";
      return true;
    case kFolderPersonal:
      *path = L"\\My Documents";
      return true;
    default:
      return false;
  }
}

StorageCardHandle FindFirstStorageCard(WIN32_FIND_DATAW* data) {
  // With no device root, this reports no cards without touching the file system.
  if (fileio::GetDeviceRoot().empty()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return nullptr;
  }
  auto search = std::make_unique<StorageCardSearch>();
  WIN32_FIND_DATAW found{};
  ScopedFindHandle find(FindFirstDeviceFile(L"\\Storage Card*", &found));
  // When FindFirstFileW finds nothing, the handle is invalid, bool(find) is false and the loop
  // never runs. Files that match the pattern are dropped by IsFolder.
  for (bool more = bool(find); more; more = FindNextFileW(find.Get(), &found)) {
    if (IsFolder(found)) search->cards.push_back(found);
  }
  std::sort(search->cards.begin(), search->cards.end(), CardOrder);
  // With no card, the unique_ptr frees the search and null is returned; otherwise the caller takes
  // ownership.
  if (!TakeNext(search.get(), data)) return nullptr;
  return search.release();
}

bool FindNextStorageCard(StorageCardHandle search, WIN32_FIND_DATAW* data) { return TakeNext(search, data); }

// Deleting null does nothing, so closing a null handle is harmless.
void FindCloseStorageCard(StorageCardHandle search) { delete search; }

std::vector<std::wstring> ListStorageCards() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data{};
  ScopedStorageCardSearch search(FindFirstStorageCard(&data));
  for (bool more = search.Get() != nullptr; more; more = FindNextStorageCard(search.Get(), &data))
    names.push_back(data.cFileName);
  return names;
}

HANDLE FindFirstDeviceFile(const std::wstring& pattern, WIN32_FIND_DATAW* data) {
  return FindFirstFileW(fileio::MapDevicePath(pattern).c_str(), data);
}

bool FindNextDeviceFile(HANDLE search, WIN32_FIND_DATAW* data) { return FindNextFileW(search, data) != FALSE; }

bool CreateDeviceFolder(const std::wstring& path) {
  std::wstring mapped = fileio::MapDevicePath(path);
  // CreateDirectoryW fails on an existing path. An existing folder then counts as success, while
  // an existing file does not.
  if (CreateDirectoryW(mapped.c_str(), nullptr)) return true;
  DWORD attributes = GetFileAttributesW(mapped.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace pocketpc
