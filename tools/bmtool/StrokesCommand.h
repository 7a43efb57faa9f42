#pragma once
// bmtool strokes CODE [--data DIR]: what the stroke data files hold for one
// character (StrokesCommand.cpp).

#include <string>
#include <vector>

#include "tools/bmtool/BmToolCommands.h"

namespace bmtool {

int StrokesCommand(const Args& args);

// Whether the folder holds any of the three stroke index files.
bool HasAnyStrokeFile(const std::vector<std::wstring>& folders);
// BM_DATA_DIR, else the data folder this build makes when it holds stroke
// files; empty when neither does.
std::string DefaultStrokeDataFolder();

}  // namespace bmtool
