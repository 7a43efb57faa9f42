// bmtool: a command-line companion for lesson authors. It reads lessons,
// state files, fonts and stroke data exactly as the study program does.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/fileio/WideText.h"
#endif
#include "tools/bmtool/BmToolCommands.h"

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: bmtool COMMAND [ARGS...]\n");
  for (const bmtool::Command& c : bmtool::AllCommands()) std::fprintf(out, "  bmtool %s\n", c.usage);
}

// The words of the command line as UTF-8. On Windows the run-time's argv
// holds them in the ANSI code page, which loses file names outside it.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back(fileio::WideToUtf8(wide[i]));
    LocalFree(wide);
    return words;
  }
#endif
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words = Utf8Arguments(argc, argv);
  argc = static_cast<int>(words.size());
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  argv = pointers.data();
  if (argc < 2 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  for (const bmtool::Command& c : bmtool::AllCommands()) {
    if (std::strcmp(argv[1], c.name) == 0) return c.run(bmtool::Args(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "bmtool: unknown command \"%s\"\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
