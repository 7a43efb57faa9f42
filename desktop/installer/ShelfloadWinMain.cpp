// Shelfload.exe: the command line is not read.
#include <windows.h>

#include "desktop/installer/Shelfload.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return ShelfloadMain(instance); }
