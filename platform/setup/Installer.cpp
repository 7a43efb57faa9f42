/*
 * Each operation raises its before and then its after notification with the same saved state. An
 * override that skips the base call raises neither.
 */
#include "platform/setup/Installer.h"

namespace setup {

void Installer::Install(SavedState& savedState) {
  OnBeforeInstall(savedState);
  OnAfterInstall(savedState);
}

void Installer::Commit(SavedState& savedState) {
  OnCommitting(savedState);
  OnCommitted(savedState);
}

void Installer::Rollback(SavedState& savedState) {
  OnBeforeRollback(savedState);
  OnAfterRollback(savedState);
}

void Installer::Uninstall(SavedState& savedState) {
  OnBeforeUninstall(savedState);
  OnAfterUninstall(savedState);
}

}  // namespace setup
