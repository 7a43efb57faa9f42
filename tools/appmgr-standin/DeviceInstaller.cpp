/*
 * Installs one file at a time into a desktop folder that stands for the device root, mapping every
 * device path through fileio::MapDevicePath with the root given at construction. Install first
 * makes each folder on the device path. With keepOld, it then moves an existing file with
 * different bytes aside under a free .bak name before CopyFileW overwrites the target. If the copy
 * fails, the kept file is moved back. Each outcome records the device path, whether the file was
 * copied, the backup's device path and an error text. The only member the installer holds is its
 * root.
 */
#include "tools/appmgr-standin/DeviceInstaller.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/fileio/DevicePath.h"
#include "platform/win32/ErrorText.h"
#include "platform/win32/ScopedHandles.h"

namespace appmgr {

namespace {

// Any attributes count, so a folder of that name also counts as existing.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

win32::ScopedHandle OpenForReading(const std::wstring& path) {
  return win32::ScopedHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
}

// True when both files can be read and hold the same bytes.
bool SameBytes(const std::wstring& a, const std::wstring& b) {
  win32::ScopedHandle first = OpenForReading(a), second = OpenForReading(b);
  LARGE_INTEGER sizeA{}, sizeB{};
  // A missing or unreadable file, or a size mismatch, answers false without reading. For Install
  // this means an unreadable target is treated as different and moved aside.
  if (!first || !second || !GetFileSizeEx(first.Get(), &sizeA) || !GetFileSizeEx(second.Get(), &sizeB) ||
      sizeA.QuadPart != sizeB.QuadPart)
    return false;
  // Both files are read in 64 KiB blocks. Any read failure or a mismatched read count ends the
  // comparison as different.
  std::vector<char> bufferA(1 << 16), bufferB(1 << 16);
  for (;;) {
    DWORD readA = 0, readB = 0;
    if (!ReadFile(first.Get(), bufferA.data(), DWORD(bufferA.size()), &readA, nullptr) ||
        !ReadFile(second.Get(), bufferB.data(), DWORD(bufferB.size()), &readB, nullptr) || readA != readB)
      return false;
    // Zero bytes from both reads means end of file with every earlier block equal.
    if (readA == 0) return true;
    if (!std::equal(bufferA.begin(), bufferA.begin() + readA, bufferB.begin())) return false;
  }
}

// Everything before the last backslash: "\My Documents\a.kf" gives "\My Documents". A path with no
// backslash comes back whole.
std::wstring FolderOf(const std::wstring& devicePath) { return devicePath.substr(0, devicePath.find_last_of(L'\\')); }

}  // namespace

DeviceInstaller::DeviceInstaller(std::wstring deviceRoot) : root_(std::move(deviceRoot)) {}

std::wstring DeviceInstaller::Desktop(const std::wstring& devicePath) const {
  return fileio::MapDevicePath(devicePath, root_);
}

bool DeviceInstaller::MakeFolders(const std::wstring& deviceFolder, std::wstring* error) const {
  // The root is made first and its failure is ignored. Then each prefix is made, shortest first:
  // for "\A\B" the loop makes "\A", then "\A\B" once end reaches npos.
  CreateDirectoryW(root_.c_str(), nullptr);
  for (size_t end = deviceFolder.find(L'\\', 1);; end = deviceFolder.find(L'\\', end + 1)) {
    const std::wstring folder = Desktop(deviceFolder.substr(0, end));
    // An existing folder is fine. Any other failure stops with the folder's desktop path and the
    // system's reason.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      *error = L"cannot make the folder \"" + folder + L"\": " + win32::ErrorText(GetLastError());
      return false;
    }
    if (end == std::wstring::npos) return true;
  }
}

std::wstring DeviceInstaller::FreeBackupName(const std::wstring& devicePath) const {
  std::wstring backup = devicePath + L".bak";
  // The first free name among NAME.bak, NAME.bak2, NAME.bak3 and so on. With a.kf.bak taken,
  // a.kf.bak2 is tried next. The result is a device path.
  for (int n = 2; Exists(Desktop(backup)); ++n) backup = devicePath + L".bak" + std::to_wstring(n);
  return backup;
}

FileOutcome DeviceInstaller::Install(const std::wstring& source, const std::wstring& devicePath, bool keepOld) const {
  FileOutcome outcome;
  outcome.devicePath = devicePath;
  // On failure the outcome carries MakeFolders' error and copied stays false.
  if (!MakeFolders(FolderOf(devicePath), &outcome.error)) return outcome;
  const std::wstring target = Desktop(devicePath);
  // A target with identical bytes is simply copied over, so installing the same lesson again keeps
  // nothing.
  if (keepOld && Exists(target) && !SameBytes(source, target)) {
    // A missing source fails here, before the learner's file is moved aside, which leaves the
    // target untouched.
    if (!Exists(source)) {
      outcome.error = L"cannot copy \"" + source + L"\": " + win32::ErrorText(ERROR_FILE_NOT_FOUND);
      return outcome;
    }
    const std::wstring backup = FreeBackupName(devicePath);
    // If the rename fails, nothing has changed and no copy is attempted.
    if (!MoveFileW(target.c_str(), Desktop(backup).c_str())) {
      outcome.error = L"cannot keep the old \"" + target + L"\" as \"" + Desktop(backup) +
                      L"\": " + win32::ErrorText(GetLastError());
      return outcome;
    }
    outcome.keptAs = backup;
  }
  // FALSE lets CopyFileW overwrite a target that is still there, as happens without keepOld or
  // when the contents match.
  if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) {
    outcome.error = L"cannot copy \"" + source + L"\" to \"" + target + L"\": " + win32::ErrorText(GetLastError());
    // The old file goes back where it was: nothing of the learner's is lost.
    if (!outcome.keptAs.empty() && MoveFileW(Desktop(outcome.keptAs).c_str(), target.c_str())) outcome.keptAs.clear();
    return outcome;
  }
  outcome.copied = true;
  return outcome;
}

}  // namespace appmgr
