#pragma once
// The one sink for the handheld program's trace lines. They go to the
// platform's debug output, where a debugger (or Wine's +debugstr channel)
// shows them; nothing in the program reads them back.

#include <string>

namespace pocketpc {

void DebugOutput(const wchar_t* text);
inline void DebugOutput(const std::wstring& text) { DebugOutput(text.c_str()); }

}  // namespace pocketpc
