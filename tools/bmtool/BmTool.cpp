// bmtool: a command-line companion for lesson authors. It reads lessons,
// state files, fonts and stroke data exactly as the study program does.
#include <cstdio>
#include <cstring>

#include "tools/bmtool/BmToolCommands.h"

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: bmtool COMMAND [ARGS...]\n");
  for (const bmtool::Command& c : bmtool::AllCommands()) std::fprintf(out, "  bmtool %s\n", c.usage);
}

}  // namespace

int main(int argc, char** argv) {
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
