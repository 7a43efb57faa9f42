#include "tools/bmtool/BmToolCommands.h"

namespace bmtool {

// Each command's source file defines its entry; add new ones to the table.

const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = {
  };
  return commands;
}

}  // namespace bmtool
