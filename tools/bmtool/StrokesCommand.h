#pragma once
// bmtool strokes CODE [--data DIR]: what the stroke data files hold for one
// character (StrokesCommand.cpp).

#include <string>
#include <vector>

#include "handheld/ink/StrokeData.h"
#include "tools/bmtool/BmToolCommands.h"

namespace bmtool {

int StrokesCommand(const Args& args);

// The set `--set NAME` names ("b5", "ks"; "jis" and "gb" today's); null for
// another name.
const StrokeSetBases* ParseStrokeSet(const std::string& name);
// Whether the folder holds any of the set's three stroke index files.
bool HasAnyStrokeFile(const std::vector<std::wstring>& folders, const StrokeSetBases& set);
// BM_DATA_DIR, else the data folder this build makes when it holds stroke
// files; empty when neither does.
std::string DefaultStrokeDataFolder();

}  // namespace bmtool
