/*
 * Starts a program under test and tracks it. Start launches the program and polls until a visible
 * top-level window of its process passes the main-window test. The other methods query, wait on or
 * terminate that process through its handle. The main window is a window of the device-screen host
 * class, or, when mainControl is non-zero, a dialog holding that control. RunSecondCopy launches a
 * separate instance and returns only its exit code.
 */
#include "tools/soak/ChildProgram.h"

#include "platform/pocketpc/DeviceScreen.h"

namespace {

constexpr DWORD kStartTimeoutMs = 30000;

struct WindowSearch {
  DWORD pid;
  std::vector<HWND> found;
};

// Returning TRUE lets EnumWindows visit every top-level window.
BOOL CALLBACK CollectTopWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->pid && IsWindowVisible(hwnd)) search->found.push_back(hwnd);
  return TRUE;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = L"";
  GetClassNameW(hwnd, name, 64);
  return name;
}

win32::ScopedHandle Launch(const std::wstring& exe, const std::wstring& argument, const std::wstring& folder,
                           DWORD* pid) {
  // The path is quoted so a path with spaces stays one first argument. CreateProcessW may write
  // into the command line, hence the mutable buffer.
  std::wstring line = L"\"" + exe + L"\"";
  if (!argument.empty()) line += L" " + argument;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &info))
    return win32::ScopedHandle();
  CloseHandle(info.hThread);
  *pid = info.dwProcessId;
  return win32::ScopedHandle(info.hProcess);
}

}  // namespace

ChildProgram::ChildProgram(std::wstring exe, std::wstring workingFolder, int mainControl)
    : exe_(std::move(exe)), folder_(std::move(workingFolder)), mainControl_(mainControl) {}

ChildProgram::~ChildProgram() { Kill(); }

bool ChildProgram::Start(const std::wstring& argument, const std::function<void()>& whileWaiting, std::string* why) {
  // A running earlier instance is terminated first, so one object tracks one process.
  Kill();
  process_ = Launch(exe_, argument, folder_, &pid_);
  if (!process_) {
    *why = "could not start the program (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  // Polls every 50 ms for up to 30 s, calling whileWaiting each time waited is a multiple of 500.
  for (DWORD waited = 0; waited < kStartTimeoutMs; waited += 50) {
    if (!Running()) {
      *why = "ended while starting, exit code " + std::to_string(ExitCode());
      return false;
    }
    main_ = FindMainWindow();
    if (main_) return true;
    Sleep(50);
    if (waited % 500 == 0) whileWaiting();
  }
  *why = "showed no window within 30 s";
  return false;
}

int ChildProgram::RunSecondCopy(const std::wstring& argument, DWORD timeoutMs) {
  DWORD pid = 0;
  win32::ScopedHandle copy = Launch(exe_, argument, folder_, &pid);
  if (!copy) return -1;
  // -1 covers both a failed launch and a copy still running at the timeout, which is then
  // terminated.
  if (WaitForSingleObject(copy.Get(), timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(copy.Get(), 1);
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(copy.Get(), &code);
  return static_cast<int>(code);
}

// A zero-time wait times out only while the process is alive.
bool ChildProgram::Running() const { return process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }

DWORD ChildProgram::ExitCode() const {
  DWORD code = 0;
  if (process_) GetExitCodeProcess(process_.Get(), &code);
  return code;
}

bool ChildProgram::WaitForExit(DWORD timeoutMs) {
  return !process_ || WaitForSingleObject(process_.Get(), timeoutMs) == WAIT_OBJECT_0;
}

void ChildProgram::Kill() {
  if (Running()) {
    TerminateProcess(process_.Get(), 1);
    // TerminateProcess returns before the process ends; the wait gives it up to 5 s.
    WaitForSingleObject(process_.Get(), 5000);
  }
  // main_ is cleared even when the process had already ended.
  main_ = nullptr;
}

DWORD ChildProgram::GuiThread() const { return main_ ? GetWindowThreadProcessId(main_, nullptr) : 0; }

std::vector<HWND> ChildProgram::TopWindows() const {
  WindowSearch search{pid_, {}};
  if (pid_) EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool ChildProgram::Owns(HWND hwnd) const {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return hwnd && pid == pid_;
}

bool ChildProgram::IsMainWindow(HWND hwnd) const {
  if (mainControl_ == 0) return ClassOf(hwnd) == pocketpc::kScreenHostClass;
  // #32770 is the system dialog class.
  return ClassOf(hwnd) == L"#32770" && GetDlgItem(hwnd, mainControl_);
}

HWND ChildProgram::FindMainWindow() const {
  for (HWND hwnd : TopWindows())
    if (IsMainWindow(hwnd)) return hwnd;
  return nullptr;
}

bool ChildProgram::Answers(DWORD timeoutMs) const {
  DWORD_PTR result = 0;
  // WM_NULL does nothing, so a reply within the timeout shows that the window's thread is handling
  // messages.
  return main_ && SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}
