// SoakDriver: drives one program with random real input for a while and
// checks that it keeps answering, holds its GDI and USER objects within a
// bound and leaves its files sound. scripts/soak prepares the folder and
// starts it:
//   SoakDriver --program NAME --exe EXE --folder FOLDER [--sets FOLDER]
//              [--seconds N] [--seed S] [--events K] [--answer-seconds A]
// Exit code 0 when nothing failed, 1 on failures, 2 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tools/soak/FolderSnapshot.h"
#include "tools/soak/SoakRun.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: SoakDriver --program Brushmark|Deckwright|Shelfload --exe EXE --folder FOLDER [--sets FOLDER]\n"
               "                  [--seconds N] [--seed S] [--events K] [--answer-seconds A]\n");
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring program, exe, folder, sets;
  SoakLimits limits;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::wstring option = argv[i], value = argv[i + 1];
    if (option == L"--program") program = value;
    else if (option == L"--exe") exe = value;
    else if (option == L"--folder") folder = value;
    else if (option == L"--sets") sets = value;
    else if (option == L"--seconds") limits.seconds = _wtof(value.c_str());
    else if (option == L"--seed") limits.seed = static_cast<uint32_t>(wcstoul(value.c_str(), nullptr, 10));
    else if (option == L"--events") limits.events = _wcstoui64(value.c_str(), nullptr, 10);
    else if (option == L"--answer-seconds") limits.answerMs = static_cast<unsigned>(_wtof(value.c_str()) * 1000);
    else return Usage();
  }
  if (argc % 2 == 0 || exe.empty() || folder.empty()) return Usage();
  SoakProfile profile;
  if (!MakeSoakProfile(Narrow(program), exe, folder, sets, &profile)) {
    std::fprintf(stderr, "SoakDriver: no profile of \"%s\" for %s\n", Narrow(program).c_str(), Narrow(exe).c_str());
    return Usage();
  }
  SoakRun run(std::move(profile), limits);
  return run.Run() == 0 ? 0 : 1;
}
