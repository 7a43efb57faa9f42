#pragma once
// How many GDI and USER objects a process holds, for leak checks of a window
// test and of a running program.

#include <windows.h>

namespace wintest {

// The process's GDI objects: the platform's count where it keeps one, else
// the live entries of the handle table its environment block points to.
// -1 when neither can be read. The handle needs query and read access.
int CountGdiObjects(HANDLE process);

// The process's USER objects: the platform's count where it keeps one, else
// the windows its threads own (top-level and child windows, menus' own
// windows included). -1 when it cannot be read.
int CountUserObjects(HANDLE process);

}  // namespace wintest
