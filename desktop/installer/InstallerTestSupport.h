#pragma once
// Fixtures of the installer's window tests: the stand-in application
// manager registered under its App Paths key in the test prefix, a folder of
// lesson sets, and a driver that acts on the lesson-set dialog as a person
// would and answers the message boxes it shows.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testsupport/TempDir.h"

namespace installertest {

// Copies a file; false when it cannot.
bool CopyInto(const std::wstring& from, const std::wstring& to);

// Writes the .ini of each of `rows` and a one-card lesson for each lesson
// it names into `folder` (a Windows path ending in a backslash).
void WriteLessonSets(const std::wstring& folder, const std::vector<int>& rows);

// Registers `program` as the application manager under its App Paths key,
// as a value of `type` (REG_SZ or REG_EXPAND_SZ).
void RegisterAppManager(const std::wstring& program, DWORD type = REG_SZ);

// Removes the App Paths key of the application manager while it lives (and
// puts nothing back: tests own the key in the test prefix).
class NoAppManager {
 public:
  NoAppManager();
  ~NoAppManager();
};

// A copy of the stand-in in a fresh folder (optionally in a subfolder),
// registered under the App Paths key, with BM_DEVICE_ROOT pointing at the
// folder's "device". Removes the key and the variable at the end.
class StandIn {
 public:
  explicit StandIn(const std::wstring& subfolder = L"");
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  const testsupport::TempDir& Dir() const { return dir_; }
  std::wstring Folder() const;  // ends in a backslash
  const std::wstring& Program() const { return program_; }
  // The lines of CEAPPMGR.log (empty when the stand-in never ran).
  std::vector<std::wstring> LogLines() const;
  // True when the device's "\My Documents" holds `name`.
  bool Installed(const std::wstring& name) const;

 private:
  testsupport::TempDir dir_;
  std::wstring program_;
};

// Sets the process's current directory for a test and puts it back.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::wstring& folder);
  ~CurrentDirectory();

 private:
  std::wstring previous_;
};

struct MessageBoxSeen {
  std::wstring caption;
  std::wstring text;
};

// While it lives, a lesson-set dialog that this thread shows is handed to
// `onDialog` once it is on screen (after its initialisation); `onDialog`
// must close it, as a person would. Every message box is recorded and
// answered with OK.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(HWND)> onDialog);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  const std::vector<MessageBoxSeen>& MessageBoxes() const { return boxes_; }
  int DialogsSeen() const { return dialogs_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);

  std::function<void(HWND)> onDialog_;
  std::vector<MessageBoxSeen> boxes_;
  HHOOK hook_ = nullptr;
  HWND pending_ = nullptr;
  int dialogs_ = 0;
};

// A person's actions on a dialog.
void Click(HWND dialog, int control);
// Presses Escape in the dialog and lets the dialog act on it.
void PressEscape(HWND dialog);
// Presses the close box and lets the dialog act on it.
void CloseBox(HWND dialog);
// Handles what is waiting for the dialog as its own message loop would.
void PumpDialogMessages(HWND dialog);
bool IsTicked(HWND dialog, int control);
// The ids of the ticked lesson-set check boxes (1002 to 1017).
std::vector<int> TickedBoxes(HWND dialog);

}  // namespace installertest
