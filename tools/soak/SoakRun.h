#pragma once
// One soak run of one program: random real input from the seed, batch by
// batch, with the checks after each batch, after each restart and at the end.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "tools/soak/ChildProgram.h"
#include "tools/soak/FolderSnapshot.h"
#include "tools/soak/InputSender.h"
#include "tools/soak/SoakProfile.h"

struct SoakLimits {
  uint32_t seed = 1;
  double seconds = 60;
  uint64_t events = 0;  // 0: as many as the time allows
  int batch = 20;
  unsigned answerMs = 5000;  // the longest a message round trip may take
  int gdiHeadroom = 300;
  int userHeadroom = 100;
};

class SoakRun {
 public:
  SoakRun(SoakProfile profile, SoakLimits limits);
  // Runs, prints failures as they come and the result line; the number of failures.
  int Run();

 private:
  void Start(const std::wstring& argument);
  void Apply(const SoakEvent& event);
  void ApplyKey(const SoakEvent& event);
  void ApplyCommand(const SoakEvent& event);
  void AnswerDialog(HWND dialog, double which, double name);
  bool CloseProgram(double which, double name);
  void CloseAndRestart(const SoakEvent& event);
  void AfterEvent(const SoakEvent& event, bool savingAsked);
  void CheckBatch();
  void CheckAtRest();
  void CheckProgramFiles(const FolderSnapshot& now);
  void CheckSourceFiles();
  bool SavingAsked(const SoakEvent& event);
  void Fail(const std::string& what);
  void Note(const SoakEvent& event);
  void MeasureObjects(bool baseline);
  HWND CommandTarget() const;
  std::wstring PickArgument(double choice) const;

  SoakProfile profile_;
  SoakLimits limits_;
  ChildProgram program_;
  InputSender input_;
  FolderSnapshot original_;        // at the start, with contents
  FolderSnapshot lastRest_;        // when the program last was not running
  FolderSnapshot source_;          // the installer's lesson sets
  FolderSnapshot beforeEvent_;     // the editor's folder before the current event
  std::set<std::wstring> saved_;   // files written while saving was asked
  bool savingAsked_ = false;       // a save is on its way through its dialogs
  std::deque<std::string> recent_; // the last events, for the replay note
  uint64_t eventNumber_ = 0;
  int failures_ = 0;
  int gdiFirst_ = -1, gdiLast_ = -1, userFirst_ = -1, userLast_ = -1;
  int gdiBase_ = -1, userBase_ = -1;
};
