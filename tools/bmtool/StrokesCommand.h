#pragma once
// bmtool strokes CODE [--data DIR]: what the stroke data files hold for one
// character (StrokesCommand.cpp).

#include "tools/bmtool/BmToolCommands.h"

namespace bmtool {

int StrokesCommand(const Args& args);

}  // namespace bmtool
