#pragma once
// An installation description (.ini) in the application manager's layout:
//   [CEAppManager]  Version, Component
//   [<Component>]   Description, LessonFiles (comma-separated file names)
// The lesson files lie beside the .ini.

#include <string>
#include <vector>

namespace appmgr {

struct SetDescription {
  std::wstring component;
  std::wstring description;
  std::vector<std::wstring> lessonFiles;
};

// Reads `iniPath`; false with `error` set when the file cannot be read, a
// section or key is missing, or a lesson file name is not a bare name.
bool ReadSetDescription(const std::wstring& iniPath, SetDescription* set, std::wstring* error);

}  // namespace appmgr
