#pragma once
// The lesson commands of bmtool: "lesson" (LessonCommand.cpp) and "state"
// (StateCommand.cpp).

#include "tools/bmtool/BmToolCommands.h"

namespace bmtool {

int LessonCommand(const Args& args);
int StateCommand(const Args& args);

}  // namespace bmtool
