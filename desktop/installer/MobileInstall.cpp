#include "desktop/installer/MobileInstall.h"

#include <windows.h>

#include "desktop/installer/AppManagerHandOff.h"
#include "desktop/installer/LessonSetDialog.h"
#include "desktop/installer/resource.h"
#include "platform/setup/RunInstaller.h"

SETUP_RUN_INSTALLER(Tidemark::CMobileInstall, true);

namespace Tidemark {

namespace {

// Dialog 110: Finish, Escape and the close box all need a ticked set.
INT_PTR CALLBACK DicDialogProc(HWND hwndDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  return installer::HandleLessonSetDialogMessage(hwndDlg, message, wParam, lParam,
                                                 installer::CancelCommand::kActsAsOK);
}

// A parameter as text, "" when the setup did not pass it; `missing` collects
// the names of those it did not pass (or passed empty).
std::wstring ParameterOrEmpty(const setup::InstallContext* context, const wchar_t* name, std::wstring* missing) {
  const std::wstring* value = context ? context->FindParameter(name) : nullptr;
  if (value && !value->empty()) return *value;
  *missing += std::wstring(missing->empty() ? L"" : L" and ") + L"\"" + name + L"\"";
  return std::wstring();
}

// Said once, whatever is missing; the hand-off goes on without it.
void ReportMissingParameters(const std::wstring& missing) {
  std::wstring text = L"The setup did not pass the parameter " + missing +
                      L". Brushmark itself may not reach the device; the lesson sets you chose are handed to "
                      L"ActiveSync all the same.";
  MessageBoxW(nullptr, text.c_str(), L"Brushmark PPC", MB_ICONWARNING | MB_OK);
}

// A setup that runs without a person passes the choice as "lessonSets"
// (.ini names, comma-separated); sets it names that do not exist are said
// once. False when it passes no known set, so that the dialog asks.
bool ChooseWithoutDialog(const setup::InstallContext* context) {
  const std::wstring* list = context ? context->FindParameter(L"lessonSets") : nullptr;
  if (!list) return false;
  std::wstring unknown;
  const int chosen = installer::ChooseLessonSets(*list, g_cards2install, &unknown);
  if (!unknown.empty()) {
    const std::wstring text = L"The setup asked for lesson sets that are not offered: " + unknown + L".";
    MessageBoxW(nullptr, text.c_str(), L"Brushmark PPC", MB_ICONWARNING | MB_OK);
  }
  return chosen > 0;
}

}  // namespace

CMobileInstall::CMobileInstall() : setup::Installer() {}

CMobileInstall::~CMobileInstall() = default;

void CMobileInstall::Install(setup::SavedState& savedState) { setup::Installer::Install(savedState); }

void CMobileInstall::OnBeforeInstall(setup::SavedState& savedState) {
  setup::Installer::OnBeforeInstall(savedState);
}

void CMobileInstall::OnAfterInstall(setup::SavedState& savedState) { setup::Installer::OnAfterInstall(savedState); }

void CMobileInstall::Commit(setup::SavedState& savedState) {
  setup::Installer::Commit(savedState);
  std::wstring missing;
  const std::wstring directory = installer::AssemblyDirectory(ParameterOrEmpty(Context(), L"assemblyPath", &missing));
  if (!ChooseWithoutDialog(Context()))
    DialogBoxParamW(GetModuleHandleW(L"Tidemark.dll"), MAKEINTRESOURCEW(IDD_TIDEMARK), nullptr, DicDialogProc,
                    reinterpret_cast<LPARAM>(&directory));

  const std::wstring appIniFile = ParameterOrEmpty(Context(), L"appIniFile", &missing);
  if (!missing.empty()) ReportMissingParameters(missing);
  // Without a name there is no program description to hand over.
  if (!appIniFile.empty()) CallActiveSync(appIniFile.c_str(), directory.c_str());
  InstallFlashcards(g_cards2install, directory.c_str());
}

int CMobileInstall::CallActiveSync(const wchar_t* pszIniFile, const wchar_t* pszTargetDir) {
  return installer::CallActiveSync(pszIniFile, pszTargetDir);
}

int CMobileInstall::InstallFlashcards(const int* cards2install, const wchar_t* pszTargetDir) {
  return installer::InstallFlashcards(cards2install, pszTargetDir);
}

void CMobileInstall::InitializeComponent() {}

void CMobileInstall::Dispose(bool disposing) {
  if (disposing && components) components->Dispose();
  setup::Installer::Dispose(disposing);
}

}  // namespace Tidemark
