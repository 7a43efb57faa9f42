// Deckwright's entry: the one application object runs the program.
#include <windows.h>

#include "desktop/editor/CardloomApp.h"

namespace {
CCardloomApp theApp;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) { return theApp.Run(instance, commandLine); }
