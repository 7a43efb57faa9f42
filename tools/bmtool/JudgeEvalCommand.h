#pragma once
// bmtool judge-eval [--strict] [--size PX] [--data DIR]: every stored stroke
// through the stroke judge, drawn in five ways (JudgeEvalCommand.cpp).

#include "tools/bmtool/BmToolCommands.h"

namespace bmtool {

int JudgeEvalCommand(const Args& args);

}  // namespace bmtool
