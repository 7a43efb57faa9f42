// The program's entry; everything it does is in brushmark_lib.
#include <windows.h>

#include "handheld/app/ProgramEntry.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
  return brushmark::BrushmarkWinMain(instance, previous, commandLine, show);
}
