#pragma once
// Tidemark's installer: at the commit of the product's setup it offers the
// lesson-set selection (dialog 110, Finish only), unless the setup passed
// the choice as the parameter "lessonSets", and hands the handheld program's
// own .ini and then the chosen sets to the application manager.

#include <string>

#include "platform/setup/Installer.h"

namespace Tidemark {

class CMobileInstall : public setup::Installer {
 public:
  CMobileInstall();
  ~CMobileInstall() override;

  void Install(setup::SavedState& savedState) override;
  void Commit(setup::SavedState& savedState) override;

  int CallActiveSync(const wchar_t* pszIniFile, const wchar_t* pszTargetDir);
  int InstallFlashcards(const int* cards2install, const wchar_t* pszTargetDir);

 protected:
  void OnBeforeInstall(setup::SavedState& savedState) override;
  void OnAfterInstall(setup::SavedState& savedState) override;
  void Dispose(bool disposing) override;

 private:
  void InitializeComponent();

  // Designer components; none are made, so it stays null.
  setup::ComponentContainer* components = nullptr;
};

}  // namespace Tidemark
