// Entry of every Windows benchmark program: [FILTER] [--seconds=S].
#include "platform/winbench/WinBench.h"

#include <cstdlib>
#include <cstring>
#include <string>

// The last argument that does not start with --seconds= becomes the filter. atof gives 0 for
// unreadable text, which leaves only the five-iteration minimum in force.
int main(int argc, char** argv) {
  std::string filter;
  double seconds = 0.5;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--seconds=", 10) == 0) {
      seconds = std::atof(argv[i] + 10);
    } else {
      filter = argv[i];
    }
  }
  return winbench::RunAll(filter, seconds);
}
