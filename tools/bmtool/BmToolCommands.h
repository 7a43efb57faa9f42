#pragma once
// The commands of bmtool, one source file each. A command gets the words
// after its name and returns the exit status; it writes results to standard
// output and clear messages naming the file or value at fault to standard error.

#include <string>
#include <vector>

namespace bmtool {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;  // shown by "bmtool help"
  int (*run)(const Args& args);
};

// Every command, in the order "bmtool help" lists them.
const std::vector<Command>& AllCommands();

int ImportCommand(const Args& args);
int ExportCommand(const Args& args);
int DueCommand(const Args& args);

}  // namespace bmtool
