#pragma once
// What the soak does with each program: how it starts, which actions a
// person has there and how often, which menu choices there are, and which
// files the program may write.

#include <windows.h>

#include <string>
#include <vector>

#include "tools/soak/FolderSnapshot.h"
#include "tools/soak/SoakEvent.h"

enum class SoakProgramKind { kHandheld, kEditor, kInstaller };

struct SoakProfile {
  std::string name;
  SoakProgramKind kind = SoakProgramKind::kHandheld;
  std::wstring exe;
  std::wstring folder;          // the device root, or the folder of lessons
  std::wstring workingFolder;   // the program's current folder
  std::wstring sourceFolder;    // the lesson sets the installer hands over (never changed)
  int mainControl = 0;          // a control only the main dialog has
  SoakEventWeights weights;
  std::vector<UINT> commands;       // menu choices of the main window
  std::vector<UINT> saveCommands;   // the ones that ask for a file to be written
  std::vector<std::wstring> startArguments;  // "" starts without one
  std::vector<std::wstring> fileNames;       // what a person types into a file dialog
};

// The profile of "Brushmark", "Deckwright" or "Shelfload" for a prepared
// folder; false for any other name.
bool MakeSoakProfile(const std::string& name, const std::wstring& exe, const std::wstring& folder,
                     const std::wstring& sourceFolder, SoakProfile* profile);

// Files the handheld program reads as lessons (everything but its own state files).
bool IsLessonName(const std::wstring& relative);
