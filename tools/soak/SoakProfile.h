#pragma once
// What the soak does with each program: how it starts, which actions a
// person has there and how often, which menu choices there are, and which
// files the program may write. Every rule that differs between the programs
// is a field here; the run itself knows no program by name.

#include <windows.h>

#include <string>
#include <vector>

#include "tools/soak/FolderSnapshot.h"
#include "tools/soak/SoakEvent.h"

struct SoakProfile {
  std::string name;
  std::wstring exe;
  std::wstring folder;          // the device root, or the folder of lessons
  std::wstring workingFolder;   // the program's current folder
  std::wstring sourceFolder;    // the lesson sets the installer hands over (never changed)
  int mainControl = 0;          // a control only the main dialog has
  // The window inside the main one that takes the menu commands, by class
  // ("": the main window itself).
  std::wstring commandWindowClass;
  SoakEventWeights weights;
  std::vector<UINT> commands;       // menu choices of the main window
  std::vector<UINT> saveCommands;   // the ones that ask for a file to be written
  // What the program's dialogs on the way to a save say: a dialog that shows
  // one of them belongs to a save.
  std::vector<std::wstring> savingTexts;
  // The program writes into its folder only while a save is asked for
  // (checked after every action), and only files of these endings are new.
  bool writesOnlyWhenSaving = false;
  std::vector<std::wstring> savedFileTypes;
  // The program keeps a state file beside each lesson (StateFile.h), which
  // must be sound; it writes nothing else into its folder.
  bool keepsStateFiles = false;
  // How long the program keeps a message waiting by design (the installer
  // waits for each application-manager process): a round trip after an
  // action may take that long, and a slow one between batches is no fault.
  unsigned waitsByDesignMs = 0;
  std::vector<std::wstring> startArguments;  // "" starts without one
  std::vector<std::wstring> fileNames;       // what a person types into a file dialog
};

// The profile of "Brushmark", "Deckwright" or "Shelfload" for a prepared
// folder; false for any other name, or when what the profile takes from the
// program's own resources cannot be read from `exe`.
bool MakeSoakProfile(const std::string& name, const std::wstring& exe, const std::wstring& folder,
                     const std::wstring& sourceFolder, SoakProfile* profile);

// Files the handheld program reads as lessons (everything but its own state files).
bool IsLessonName(const std::wstring& relative);
