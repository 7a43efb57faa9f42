/*
 * Keeps one list of folders, shared by the whole process, in which data files are searched for,
 * and finds the first of them that holds a given file. BuildFolderList fills the list: the folder
 * from the settings or the programs folder first, then three entries per storage card, then
 * "\Windows". GetDataFolders and FindDataFolder only read the list, so they see it empty until it
 * has been built.
 */
#include "handheld/app/DataFolders.h"

#include "handheld/app/Program.h"
#include "handheld/app/Settings.h"
#include "handheld/res/resource.h"
#include "platform/fileio/CoreFile.h"
#include "platform/pocketpc/DeviceFolders.h"

namespace brushmark {

namespace {

constexpr size_t kPathChars = 260;

std::vector<std::wstring>& FolderList() {
  static std::vector<std::wstring> folders;
  return folders;
}

// The "path" value, or the programs folder's "\Tollivane\Brushmark".
std::wstring InstallFolder() {
  wchar_t path[kPathChars];
  win32::ScopedRegKey key = OpenSettingsKey();
  // A value that cannot be read as text into the 260-character buffer is passed over, and the
  // programs folder is used instead.
  if (key && ReadSettingString(key.Get(), IDS_VALUE_PATH, path, kPathChars, nullptr)) return path;
  std::wstring folder;
  pocketpc::GetSpecialFolderPath(pocketpc::kFolderPrograms, &folder);
  folder += L"\\Tollivane" + LoadResString(IDS_PROGRAM_FOLDER);
  // Trimmed to 259 characters so it still fits, with its terminator, in a kPathChars buffer.
  if (folder.size() > kPathChars - 1) folder.resize(kPathChars - 1);
  return folder;
}

}  // namespace

void BuildFolderList() {
  std::vector<std::wstring> folders;
  folders.push_back(InstallFolder());
  for (const std::wstring& card : pocketpc::ListStorageCards()) {
    const std::wstring root = L"\\" + card;
    folders.push_back(root);
    folders.push_back(root + LoadResString(IDS_PROGRAM_FOLDER));
    folders.push_back(root + LoadResString(IDS_CARD_PROGRAM_FOLDER));
  }
  folders.push_back(L"\\Windows");
  // Built aside and moved in, so a rebuild replaces the old list as a whole.
  FolderList() = std::move(folders);
}

const std::vector<std::wstring>& GetDataFolders() { return FolderList(); }

std::wstring JoinDataPath(const std::wstring& folder, const std::wstring& name) { return folder + L"\\" + name; }

bool FindDataFolder(const std::wstring& name, std::wstring* folder) {
  for (const std::wstring& candidate : FolderList()) {
    fileio::CoreFile file;
    // Only whether the file opens counts; the first success ends the search, and when none opens
    // *folder is left as it was.
    if (file.OpenRead(JoinDataPath(candidate, name))) {
      *folder = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace brushmark
