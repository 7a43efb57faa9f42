// HandOffSets.exe NAMES: Shelfload's Install without its dialog, for
// installing with no one to tick boxes. NAMES are the sets' .ini names,
// separated by commas; each set's .ini in the current directory goes to the
// application manager in catalogue order, each run waited for, exactly as
// Shelfload hands over the sets ticked in its dialog. Ends with 0, or 2
// (saying why on standard error) for a name that is not in the catalogue.
#include <windows.h>

#include <cstdio>
#include <string>

#include "desktop/installer/AppManagerHandOff.h"
#include "desktop/installer/LessonSetCatalogue.h"

int wmain(int argc, wchar_t** argv) {
  std::wstring list;
  for (int i = 1; i < argc; ++i) list += std::wstring(i > 1 ? L"," : L"") + argv[i];
  int flags[installer::kLessonSetCount];
  std::wstring unknown;
  if (installer::ChooseLessonSets(list, flags, &unknown) == 0 || !unknown.empty()) {
    std::fwprintf(stderr, L"HandOffSets: %ls\n", unknown.empty() ? L"usage: HandOffSets.exe INI[,INI...]"
                                                                : (L"no such lesson set: " + unknown).c_str());
    return 2;
  }
  installer::InstallFlashcards(flags, installer::CurrentDirectoryWithBackslash().c_str());
  return 0;
}
