#pragma once
// The ordered folders in which the study program looks for its data files
// (fonts, stroke data, help): the install folder, three folders per storage
// card, and "\Windows". Built once at start-up; cards inserted later are
// seen at the next start. All are device paths.

#include <string>
#include <vector>

namespace brushmark {

// Builds the list of this run (again, when called again).
void BuildFolderList();

// The list as built; empty before BuildFolderList.
const std::vector<std::wstring>& GetDataFolders();

// Joins folder and name with one backslash ("%s\%s").
std::wstring JoinDataPath(const std::wstring& folder, const std::wstring& name);

// The folder of the first "<folder>\<name>" that opens for reading, in list
// order; false when none does.
bool FindDataFolder(const std::wstring& name, std::wstring* folder);

}  // namespace brushmark
