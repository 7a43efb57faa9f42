#pragma once
// The handheld's file system on the desktop: special folders, storage cards
// and file searches, all in device paths ("\My Documents"), mapped into the
// device root (platform/fileio/DevicePath.h) only where a file is touched.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace pocketpc {

// Special-folder numbers the program asks for.
constexpr int kFolderPrograms = 2;  // the Start menu's programs folder
constexpr int kFolderPersonal = 5;  // the documents folder

// The device path of a special folder ("\My Documents" for 5); false for a
// number the handheld does not know.
bool GetSpecialFolderPath(int folder, std::wstring* path);

// Storage cards are the device root's folders named "Storage Card*". The
// search reports them in name order, each in a find-data record whose file
// name is the card's folder name ("Storage Card", "Storage Card2", ...).
class StorageCardSearch;
using StorageCardHandle = StorageCardSearch*;
// Null when there is no card (or no device root).
StorageCardHandle FindFirstStorageCard(WIN32_FIND_DATAW* data);
bool FindNextStorageCard(StorageCardHandle search, WIN32_FIND_DATAW* data);
void FindCloseStorageCard(StorageCardHandle search);

// Closes a storage-card search when it goes out of scope.
class ScopedStorageCardSearch {
 public:
  explicit ScopedStorageCardSearch(StorageCardHandle search) : search_(search) {}
  ~ScopedStorageCardSearch() { FindCloseStorageCard(search_); }
  ScopedStorageCardSearch(const ScopedStorageCardSearch&) = delete;
  ScopedStorageCardSearch& operator=(const ScopedStorageCardSearch&) = delete;
  StorageCardHandle Get() const { return search_; }

 private:
  StorageCardHandle search_;
};

// The folder names of all storage cards, in the order the search reports.
std::vector<std::wstring> ListStorageCards();

// FindFirstFile/FindNextFile on a device path pattern ("\My Documents\*.kf").
HANDLE FindFirstDeviceFile(const std::wstring& pattern, WIN32_FIND_DATAW* data);
bool FindNextDeviceFile(HANDLE search, WIN32_FIND_DATAW* data);

// Closes a file search (FindClose) when it goes out of scope.
class ScopedFindHandle {
 public:
  explicit ScopedFindHandle(HANDLE search) : search_(search) {}
  ~ScopedFindHandle() {
    if (search_ != INVALID_HANDLE_VALUE) FindClose(search_);
  }
  ScopedFindHandle(const ScopedFindHandle&) = delete;
  ScopedFindHandle& operator=(const ScopedFindHandle&) = delete;
  HANDLE Get() const { return search_; }
  explicit operator bool() const { return search_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE search_;
};

// Creates a folder given by its device path; true when it exists afterwards.
bool CreateDeviceFolder(const std::wstring& path);

}  // namespace pocketpc
