#pragma once
// An installation description (.ini) in the application manager's layout:
//   [CEAppManager]  Version, Component
//   [<Component>]   Description and what it installs, each a comma-separated
//                   list of file names lying beside the .ini:
//     LessonFiles   lessons, into the device's "\My Documents"
//     ProgramFiles  the program, and DataFiles its data (fonts, stroke data,
//                   help), into the device folder InstallDir names
// A lesson set names lessons only; the program's own .ini names its program
// and data files.

#include <string>
#include <vector>

namespace appmgr {

struct SetDescription {
  std::wstring component;
  std::wstring description;
  std::vector<std::wstring> lessonFiles;
  std::wstring installDir;  // a device path ("\Windows\..."), "" without program files
  std::vector<std::wstring> programFiles;
  std::vector<std::wstring> dataFiles;
};

// Reads `iniPath`; false with `error` set when the file cannot be read, a
// section or key is missing, it names no file at all, a file name is not a
// bare name, or program or data files come without a device InstallDir.
bool ReadSetDescription(const std::wstring& iniPath, SetDescription* set, std::wstring* error);

}  // namespace appmgr
