#include "platform/setup/RunInstaller.h"

#include <vector>

namespace setup {

namespace {

std::vector<InstallerFactory>& Factories() {
  static std::vector<InstallerFactory> factories;
  return factories;
}

}  // namespace

RunInstallerAttribute::RunInstallerAttribute(bool runInstaller, InstallerFactory factory) {
  if (runInstaller) Factories().push_back(factory);
}

}  // namespace setup

// The library's entry points for a host. Objects are made and deleted on
// this side of the library boundary.
extern "C" __declspec(dllexport) int CustomActionCreateInstallers(setup::Installer** out, int capacity) {
  const std::vector<setup::InstallerFactory>& factories = setup::Factories();
  const int count = static_cast<int>(factories.size());
  for (int i = 0; i < count && i < capacity; ++i) out[i] = factories[i]();
  return count;
}

extern "C" __declspec(dllexport) void CustomActionDestroyInstaller(setup::Installer* installer) { delete installer; }
