#pragma once
// Puts files onto the emulated device (a desktop folder standing for the
// device root), one at a time, and says what became of each.

#include <string>

namespace appmgr {

struct FileOutcome {
  std::wstring devicePath;  // where the file went, "\My Documents\a.kf"
  bool copied = false;
  std::wstring keptAs;      // device path the old file was kept under, or ""
  std::wstring error;       // why it failed, in the system's words
};

class DeviceInstaller {
 public:
  explicit DeviceInstaller(std::wstring deviceRoot);

  // Copies `source` to `devicePath`, making its folders. With `keepOld`, a
  // file already there with other content is first renamed to NAME.bak (or
  // NAME.bak2, ... when that is taken) and put back if the copy fails, so
  // the learner's own file is never lost.
  FileOutcome Install(const std::wstring& source, const std::wstring& devicePath, bool keepOld) const;

 private:
  bool MakeFolders(const std::wstring& deviceFolder, std::wstring* error) const;
  std::wstring FreeBackupName(const std::wstring& devicePath) const;
  std::wstring Desktop(const std::wstring& devicePath) const;

  std::wstring root_;
};

}  // namespace appmgr
