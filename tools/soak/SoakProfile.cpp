/*
 * Builds the soak profile of each known program from its name, its file and its prepared folder.
 * The folder is listed once, without hashing, to turn its files into start arguments and file
 * names. The handheld program's command window class is read from the program's own string table.
 * Each branch fills only the fields its program needs and pushes an empty argument, so a profile
 * returned with true never has an empty startArguments.
 */
#include "tools/soak/SoakProfile.h"

#include "desktop/editor/SavingTexts.h"
#include "desktop/editor/resource.h"
#include "desktop/installer/resource.h"
#include "handheld/app/SpacedStateFile.h"
#include "handheld/app/StateFile.h"
#include "handheld/res/resource.h"

namespace {

// Brushmark's menu and soft-key commands.
constexpr UINT kHandheldCommands[] = {IDM_OPEN,         IDM_RESTART,      IDM_OPTIONS,      IDM_HELP,
                                      IDM_ABOUT,        IDM_COPY_WRITTEN, IDM_COPY_READING, IDM_COPY_MEANING,
                                      IDM_SHOW,         IDM_RIGHT,        IDM_WRONG};
// The installer waits for each application-manager process by design.
constexpr unsigned kInstallerWaitMs = 60000;

// rfind from position 0 is a prefix test: true for paths that start in My Documents, or in any
// folder whose name begins with Storage Card.
bool InLessonFolder(const std::wstring& relative) {
  return relative.rfind(L"My Documents\\", 0) == 0 || relative.rfind(L"Storage Card", 0) == 0;
}

// A string of the program's own string table, read from its file.
std::wstring ProgramString(const std::wstring& exe, UINT id) {
  // Loaded as a data file, so the program's code is not run; only its resources are read.
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return std::wstring();
  wchar_t text[256] = L"";
  const int n = LoadStringW(module, id, text, 256);
  FreeLibrary(module);
  // LoadStringW gives the length it copied, at most 255 here, and 0 when the string is missing,
  // which yields an empty string.
  return std::wstring(text, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace

// A name is a lesson unless it ends, in any case, with one of the handheld program's state-file
// endings.
bool IsLessonName(const std::wstring& relative) {
  return !EndsWith(relative, kStateFileSuffix) && !EndsWith(relative, kSpacedStateSuffix) &&
         !EndsWith(relative, kSpacedAsideSuffix);
}

bool MakeSoakProfile(const std::string& name, const std::wstring& exe, const std::wstring& folder,
                     const std::wstring& sourceFolder, SoakProfile* profile) {
  SoakProfile p;
  p.name = name;
  p.exe = exe;
  p.folder = folder;
  // Listed without contents, since only the names are needed here.
  const FolderSnapshot files = FolderSnapshot::Take(folder, false);
  using K = SoakEventKind;
  if (name == "Brushmark") {
    // Commands go to the program's frame inside the emulated screen, whose
    // class is the program's title.
    p.commandWindowClass = ProgramString(exe, IDS_TITLE);
    // Without the title, commands would have no window to go to, so no profile is made; this is
    // also how a missing or unreadable exe is refused.
    if (p.commandWindowClass.empty()) return false;
    p.keepsStateFiles = true;
    p.weights = {{K::kTap, 30},       {K::kDrag, 20},    {K::kKey, 15},       {K::kSoftKey, 15}, {K::kTurnScreen, 3},
                 {K::kCommand, 10},   {K::kAnswerDialog, 6}, {K::kHandOver, 1}, {K::kRestart, 1}};
    p.commands.assign(std::begin(kHandheldCommands), std::end(kHandheldCommands));
    p.startArguments.push_back(L"");
    // Each lesson becomes an argument rooted at the device folder, with a leading backslash.
    for (const auto& file : files.Files())
      if (InLessonFolder(file.first) && IsLessonName(file.first)) p.startArguments.push_back(L"\\" + file.first);
  } else if (name == "Deckwright") {
    // The main dialog is told apart from the program's other dialogs by this control.
    p.mainControl = IDC_LIST_ITEMS;
    p.workingFolder = folder;
    p.weights = {{K::kTap, 30},     {K::kDrag, 5},          {K::kKey, 30},  {K::kCommand, 8},
                 {K::kAnswerDialog, 12}, {K::kRestart, 1}};
    p.commands = {ID_FILE_OPEN,  ID_FILE_NEW,         ID_FILE_SAVE,        ID_FILE_SAVEAS,
                  ID_HELP_ABOUT, ID_FILE_IMPORT_TEXT, ID_FILE_EXPORT_TEXT};
    // SoakRun uses this list to know that a write was asked for; each entry is also in commands,
    // so it can be chosen.
    p.saveCommands = {ID_FILE_SAVE, ID_FILE_SAVEAS, ID_FILE_EXPORT_TEXT};
    p.savingTexts = {deckwright::kSaveAsTitle, deckwright::kSaveChangesQuestion, deckwright::kFixErrorsQuestion,
                     deckwright::kSaveAnywayQuestion};
    // With this set, any file written in the folder outside a save counts as a failure.
    p.writesOnlyWhenSaving = true;
    p.savedFileTypes = {L".kf", L".euc", L".txt"};
    p.startArguments.push_back(L"");
    for (const auto& file : files.Files()) {
      // Every file already in the folder becomes both a start argument, by its full path, and a
      // name a person may type into a file dialog.
      p.startArguments.push_back(folder + L"\\" + file.first);
      p.fileNames.push_back(file.first);
    }
    // These names are not yet in the folder, so saving can create a new file of each saved type.
    p.fileNames.push_back(L"saved.kf");
    p.fileNames.push_back(L"saved.euc");
    p.fileNames.push_back(L"exported.txt");
  } else if (name == "Shelfload") {
    p.mainControl = IDC_SET_FIRST;
    // The installer runs from the folder of lesson sets, and that folder is also checked to stay
    // unchanged.
    p.workingFolder = sourceFolder;
    p.sourceFolder = sourceFolder;
    p.waitsByDesignMs = kInstallerWaitMs;
    // There is no kCommand weight, so the empty commands list is never picked from.
    p.weights = {{K::kTap, 40}, {K::kKey, 30}, {K::kAnswerDialog, 8}, {K::kRestart, 2}};
    p.startArguments.push_back(L"");
  } else {
    // An unknown name gives no profile and leaves *profile untouched.
    return false;
  }
  *profile = std::move(p);
  return true;
}
