#pragma once
// The program under soak as a child process: started with a command line,
// its windows found, asked whether it still answers, closed as a person
// closes it, or ended when it hangs.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/ScopedHandles.h"

class ChildProgram {
 public:
  // `mainControl`: a control that only the main dialog of a dialog program
  // has (0 for the handheld program, whose main window is the emulated screen).
  ChildProgram(std::wstring exe, std::wstring workingFolder, int mainControl);
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // Starts the program with `argument` (empty for none) and waits until its
  // main window exists, calling `whileWaiting` now and then (a message about
  // the lesson may come before the window). False with a reason when it did
  // not come up.
  bool Start(const std::wstring& argument, const std::function<void()>& whileWaiting, std::string* why);
  // Runs the program once more with `argument` while this copy runs, waits
  // for that copy to end and returns its exit code (-1 when it hung).
  int RunSecondCopy(const std::wstring& argument, DWORD timeoutMs);

  bool Running() const;
  DWORD ExitCode() const;
  // Waits for the program to end by itself.
  bool WaitForExit(DWORD timeoutMs);
  // Ends a program that hangs or whose run failed.
  void Kill();

  HANDLE Process() const { return process_.Get(); }
  DWORD ProcessId() const { return pid_; }
  DWORD GuiThread() const;

  // The program's visible top-level windows, front first.
  std::vector<HWND> TopWindows() const;
  // Its main window: the emulated screen's host for the handheld program,
  // else its first top-level dialog.
  HWND MainWindow() const { return main_; }
  bool Owns(HWND hwnd) const;
  // Whether `hwnd` is, or is about to become, the main window: a dialog
  // program's main dialog can be up a moment before it is found, and must
  // not be answered then as a message that came before it.
  bool IsMainWindow(HWND hwnd) const;
  // Whether the main window is a dialog (found by its control).
  bool MainControlled() const { return mainControl_ != 0; }

  // A message round trip to the main window within `timeoutMs`.
  bool Answers(DWORD timeoutMs) const;

 private:
  HWND FindMainWindow() const;

  std::wstring exe_;
  std::wstring folder_;
  int mainControl_;
  win32::ScopedHandle process_;
  DWORD pid_ = 0;
  HWND main_ = nullptr;
};
