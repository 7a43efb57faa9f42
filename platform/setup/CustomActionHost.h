#pragma once
// The setup's side of a custom action: loads a custom-action library by
// path, creates its marked installers and runs their install and commit
// phases with the setup's parameters, as a product's setup does at the end
// of an installation.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/setup/InstallContext.h"
#include "platform/setup/RunInstaller.h"

namespace setup {

class CustomActionHost {
 public:
  CustomActionHost() = default;
  ~CustomActionHost();
  CustomActionHost(const CustomActionHost&) = delete;
  CustomActionHost& operator=(const CustomActionHost&) = delete;

  // Loads the library and creates its installers; false with `error` set
  // when it cannot be loaded or lacks the entry points.
  bool Load(const std::wstring& libraryPath, std::wstring* error);
  size_t InstallerCount() const { return installers_.size(); }

  // Install on every installer, then Commit on every one, each with its own
  // saved state. An install phase that fails rolls back the installers
  // installed so far. True when every phase returned normally; otherwise
  // `error` says which failed.
  bool InstallAndCommit(const InstallContext& context, std::wstring* error);

 private:
  void DestroyInstallers();

  HMODULE module_ = nullptr;
  DestroyInstallerFunction destroy_ = nullptr;
  std::vector<Installer*> installers_;
};

// SetupHost.exe's whole run, given its arguments (without the program):
// "[/name=value ...] DLL". Parameter "assemblyPath" is set to the DLL's full
// path. Writes errors to standard error; returns the process's exit code:
// 0 when every phase returned normally, 1 when a phase failed, 2 for a
// usage error, 3 when the library cannot be loaded.
int RunSetupHost(const std::vector<std::wstring>& arguments);

}  // namespace setup
