#include "tools/soak/SoakProfile.h"

namespace {

// Brushmark's menu and soft-key commands (resource numbers of its bars).
constexpr UINT kHandheldCommands[] = {40002, 40004, 40005, 40006, 40007, 40009, 40010, 40011, 40028, 40053, 40054};
// Deckwright's File and Help menus.
constexpr UINT kEditorOpen = 32771, kEditorNew = 32772, kEditorSave = 32774, kEditorSaveAs = 32775,
               kEditorAbout = 32777, kEditorImport = 32778, kEditorExport = 32779;

bool InLessonFolder(const std::wstring& relative) {
  return relative.rfind(L"My Documents\\", 0) == 0 || relative.rfind(L"Storage Card", 0) == 0;
}

}  // namespace

bool IsLessonName(const std::wstring& relative) { return !EndsWith(relative, L".st"); }

bool MakeSoakProfile(const std::string& name, const std::wstring& exe, const std::wstring& folder,
                     const std::wstring& sourceFolder, SoakProfile* profile) {
  SoakProfile p;
  p.name = name;
  p.exe = exe;
  p.folder = folder;
  const FolderSnapshot files = FolderSnapshot::Take(folder, false);
  using K = SoakEventKind;
  if (name == "Brushmark") {
    p.kind = SoakProgramKind::kHandheld;
    p.weights = {{K::kTap, 30},       {K::kDrag, 20},    {K::kKey, 15},       {K::kSoftKey, 15}, {K::kTurnScreen, 3},
                 {K::kCommand, 10},   {K::kAnswerDialog, 6}, {K::kHandOver, 1}, {K::kRestart, 1}};
    p.commands.assign(std::begin(kHandheldCommands), std::end(kHandheldCommands));
    p.startArguments.push_back(L"");
    for (const auto& file : files.Files())
      if (InLessonFolder(file.first) && IsLessonName(file.first)) p.startArguments.push_back(L"\\" + file.first);
  } else if (name == "Deckwright") {
    p.kind = SoakProgramKind::kEditor;
    p.mainControl = 1014;  // the list of entries
    p.workingFolder = folder;
    p.weights = {{K::kTap, 30},     {K::kDrag, 5},          {K::kKey, 30},  {K::kCommand, 8},
                 {K::kAnswerDialog, 12}, {K::kRestart, 1}};
    p.commands = {kEditorOpen, kEditorNew, kEditorSave, kEditorSaveAs, kEditorAbout, kEditorImport, kEditorExport};
    p.saveCommands = {kEditorSave, kEditorSaveAs, kEditorExport};
    p.startArguments.push_back(L"");
    for (const auto& file : files.Files()) {
      p.startArguments.push_back(folder + L"\\" + file.first);
      p.fileNames.push_back(file.first);
    }
    p.fileNames.push_back(L"saved.kf");
    p.fileNames.push_back(L"saved.euc");
    p.fileNames.push_back(L"exported.txt");
  } else if (name == "Shelfload") {
    p.kind = SoakProgramKind::kInstaller;
    p.mainControl = 1002;  // the first lesson set's check box
    p.workingFolder = sourceFolder;
    p.sourceFolder = sourceFolder;
    p.weights = {{K::kTap, 40}, {K::kKey, 30}, {K::kAnswerDialog, 8}, {K::kRestart, 2}};
    p.startArguments.push_back(L"");
  } else {
    return false;
  }
  *profile = std::move(p);
  return true;
}
