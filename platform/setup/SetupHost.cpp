// SetupHost.exe [/name=value ...] DLL: runs a custom-action library's
// installers through the install and commit phases, as a product's setup
// does, with "assemblyPath" set to the library's full path.
#include <string>
#include <vector>

#include "platform/setup/CustomActionHost.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> arguments(argv + 1, argv + argc);
  return setup::RunSetupHost(arguments);
}
