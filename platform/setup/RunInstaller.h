#pragma once
// The run-installer mark: a custom-action library marks each installer class
// that a setup shall create with SETUP_RUN_INSTALLER(Class, true). The
// library then exports the two entry points below, through which a host
// creates the marked installers and destroys them again.

#include "platform/setup/Installer.h"

namespace setup {

using InstallerFactory = Installer* (*)();

// Registers a class's factory at load time; `runInstaller` false keeps the
// class from being created, as the mark's false value does.
class RunInstallerAttribute {
 public:
  RunInstallerAttribute(bool runInstaller, InstallerFactory factory);
};

// The exported entry points, looked up by these names.
constexpr char kCreateInstallersExport[] = "CustomActionCreateInstallers";
constexpr char kDestroyInstallerExport[] = "CustomActionDestroyInstaller";

// Creates every marked installer, in registration order, into `out` (up to
// `capacity`); returns how many there are.
using CreateInstallersFunction = int (*)(Installer** out, int capacity);
// Destroys an installer made by the same library.
using DestroyInstallerFunction = void (*)(Installer* installer);

}  // namespace setup

#define SETUP_RUN_INSTALLER_NAME2(line) setupRunInstaller_##line
#define SETUP_RUN_INSTALLER_NAME(line) SETUP_RUN_INSTALLER_NAME2(line)
#define SETUP_RUN_INSTALLER(Class, runInstaller)                                        \
  static const ::setup::RunInstallerAttribute SETUP_RUN_INSTALLER_NAME(__LINE__)( \
      runInstaller, []() -> ::setup::Installer* { return new Class; })
