#pragma once
// The installer base class of our installer framework: a setup calls, on
// every installer of a custom-action library, Install and then Commit; on a
// failed installation Rollback, and on removal Uninstall. Each operation
// raises its before/after notifications; derived installers override the
// operations or the notifications they need.

#include <map>
#include <string>

#include "platform/setup/InstallContext.h"

namespace setup {

// What an installer records during Install for a later Rollback or
// Uninstall.
using SavedState = std::map<std::wstring, std::wstring>;

// A component of the designer pattern: released through Dispose.
class Component {
 public:
  virtual ~Component() = default;
  void Dispose() { Dispose(true); }

 protected:
  // `disposing` is true when called from Dispose (owned components may be
  // released), false from a finaliser.
  virtual void Dispose(bool disposing) { (void)disposing; }
};

// Owns the components a designer adds to an installer.
class ComponentContainer {
 public:
  virtual ~ComponentContainer() = default;
  virtual void Dispose() {}
};

class Installer : public Component {
 public:
  Installer() = default;
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  // The setup's parameters; set by the host before the first operation.
  void SetContext(const InstallContext* context) { context_ = context; }
  const InstallContext* Context() const { return context_; }

  virtual void Install(SavedState& savedState);
  virtual void Commit(SavedState& savedState);
  virtual void Rollback(SavedState& savedState);
  virtual void Uninstall(SavedState& savedState);

 protected:
  virtual void OnBeforeInstall(SavedState&) {}
  virtual void OnAfterInstall(SavedState&) {}
  virtual void OnCommitting(SavedState&) {}
  virtual void OnCommitted(SavedState&) {}
  virtual void OnBeforeRollback(SavedState&) {}
  virtual void OnAfterRollback(SavedState&) {}
  virtual void OnBeforeUninstall(SavedState&) {}
  virtual void OnAfterUninstall(SavedState&) {}

 private:
  const InstallContext* context_ = nullptr;
};

}  // namespace setup
