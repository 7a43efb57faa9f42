/*
 * Test fixtures that set up the application manager's App Paths key, folders and the current
 * directory, and that drive the installer's dialogs on the calling thread. StandIn copies the
 * CEAPPMGR.EXE found in the program folder into a TempDir, registers the copy and points
 * BM_DEVICE_ROOT at the TempDir's "device" folder; LogLines and Installed then read what runs of
 * that copy left behind. DialogDriver installs a CBT hook that answers message boxes at once. It
 * hands the lesson-set dialog to a callback through a thread timer, so the callback runs inside
 * the dialog's own modal loop.
 */
#include "desktop/installer/InstallerTestSupport.h"

#include <fstream>
#include <sstream>

#include "desktop/installer/AppManagerHandOff.h"
#include "desktop/installer/LessonSetCatalogue.h"
#include "desktop/installer/resource.h"
#include "platform/fileio/WideText.h"
#include "platform/win32/ProgramFolder.h"
#include "platform/win32/ScopedHandles.h"

namespace installertest {

namespace {

// The hook and timer callbacks are static and take no user data, so they reach the live driver
// through this pointer; only one DialogDriver may live at a time.
DialogDriver* g_driver = nullptr;

void RemoveAppManager() { RegDeleteKeyW(HKEY_LOCAL_MACHINE, installer::kAppManagerKey); }

std::wstring TextOf(HWND hwnd) {
  wchar_t text[1024] = L"";
  GetWindowTextW(hwnd, text, 1024);
  return text;
}

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

void RegisterAppManager(const std::wstring& program, DWORD type) {
  win32::ScopedRegKey key;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, installer::kAppManagerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                  key.Receive(), nullptr);
  // The byte count includes the terminator, so the stored string reads back whole, whether it is
  // REG_SZ or REG_EXPAND_SZ.
  RegSetValueExW(key.Get(), nullptr, 0, type, reinterpret_cast<const BYTE*>(program.c_str()),
                 static_cast<DWORD>((program.size() + 1) * sizeof(wchar_t)));
}

bool CopyInto(const std::wstring& from, const std::wstring& to) { return CopyFileW(from.c_str(), to.c_str(), FALSE); }

void WriteLessonSets(const std::wstring& folder, const std::vector<int>& rows) {
  for (int row : rows) {
    const installer::LessonSetRow& set = installer::LessonSetAt(row);
    std::ofstream((folder + fileio::Utf8ToWide(set.iniFile)).c_str(), std::ios::binary)
        << installer::MakeSetIni(set);
    // Each lesson file gets the same single-line card, written as raw bytes whatever the set's
    // language.
    for (const char* lesson : set.lessons)
      std::ofstream((folder + fileio::Utf8ToWide(lesson)).c_str(), std::ios::binary)
          << "\xB0\xEC [\xA4\xA4\xA4\xC1] /one/\r\n";
  }
}

NoAppManager::NoAppManager() { RemoveAppManager(); }
NoAppManager::~NoAppManager() { RemoveAppManager(); }

StandIn::StandIn(const std::wstring& subfolder) {
  // dir_ is already built, so Folder() is usable here; BM_DEVICE_ROOT below uses the root folder,
  // not the subfolder, which is where Installed looks.
  std::wstring folder = Folder();
  if (!subfolder.empty()) {
    folder += subfolder + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
  }
  program_ = folder + L"CEAPPMGR.EXE";
  CopyInto(win32::ProgramFolder() + L"\\CEAPPMGR.EXE", program_);
  RegisterAppManager(program_);
  SetEnvironmentVariableW(L"BM_DEVICE_ROOT", (Folder() + L"device").c_str());
}

StandIn::~StandIn() {
  RemoveAppManager();
  SetEnvironmentVariableW(L"BM_DEVICE_ROOT", nullptr);
}

std::wstring StandIn::Folder() const { return dir_.Root().wstring() + L"\\"; }

std::vector<std::wstring> StandIn::LogLines() const {
  // The log is looked for beside the copied program, so with a subfolder it sits in the subfolder.
  const std::wstring log = program_.substr(0, program_.find_last_of(L'\\') + 1) + L"CEAPPMGR.log";
  std::wstring text = fileio::Utf8ToWide(ReadBytes(log));
  std::vector<std::wstring> lines;
  // Splits on CRLF without yielding an empty last line: "a\r\nb\r\n" gives "a" (start moves to 3),
  // then "b" (start moves to 6, the size), and the loop stops. A missing log reads as no bytes and
  // gives no lines.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool StandIn::Installed(const std::wstring& name) const {
  return GetFileAttributesW((Folder() + L"device\\My Documents\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

CurrentDirectory::CurrentDirectory(const std::wstring& folder) {
  wchar_t previous[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, previous);
  previous_ = previous;
  SetCurrentDirectoryW(folder.c_str());
}

CurrentDirectory::~CurrentDirectory() { SetCurrentDirectoryW(previous_.c_str()); }

DialogDriver::DialogDriver(std::function<void(HWND)> onDialog) : onDialog_(std::move(onDialog)) {
  g_driver = this;
  // The hook is limited to this thread, so only dialogs and boxes shown by the test's own thread
  // are seen.
  hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

DialogDriver::~DialogDriver() {
  if (hook_) UnhookWindowsHookEx(hook_);
  g_driver = nullptr;
}

LRESULT CALLBACK DialogDriver::Hook(int code, WPARAM wParam, LPARAM lParam) {
  DialogDriver* self = g_driver;
  if (self && code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    wchar_t className[32] = L"";
    GetClassNameW(window, className, 32);
    if (wcscmp(className, L"#32770") == 0) {
      // A window of the dialog class that has a control with id 1002 is taken for the lesson-set
      // dialog; any other one is handled as a message box.
      if (GetDlgItem(window, 1002)) {
        // Activation can repeat, for example after a message box closes, so a dialog already
        // pending is not counted or scheduled again.
        if (window != self->pending_) {
          // Acted on from the dialog's own message loop, once it is shown.
          self->pending_ = window;
          ++self->dialogs_;
          // A thread timer with no window fires from whatever message loop runs next, which here
          // is the dialog's modal loop.
          SetTimer(nullptr, 0, 1, OnTimer);
        }
      } else {
        // The box's caption is its window text; its message is read from the static control with
        // id 0xFFFF.
        self->boxes_.push_back({TextOf(window), TextOf(GetDlgItem(window, 0xFFFF))});
        PostMessageW(window, WM_COMMAND, IDOK, 0);
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK DialogDriver::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  DialogDriver* self = g_driver;
  // Activation comes before the dialog is shown; act once a person sees it.
  if (self && IsWindow(self->pending_) && !IsWindowVisible(self->pending_)) return;
  // The timer is killed only once the dialog is visible or gone, so until then it fires again each
  // tick.
  KillTimer(nullptr, id);
  if (self) {
    HWND dialog = self->pending_;
    if (IsWindow(dialog)) {
      // The redraw is forced before onDialog_ acts, so the dialog is painted at least once.
      RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      self->onDialog_(dialog);
    }
  }
}

void Click(HWND dialog, int control) { SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0); }

void PressEscape(HWND dialog) {
  HWND focus = GetFocus();
  HWND target = focus && IsChild(dialog, focus) ? focus : dialog;
  // The lParam words give a repeat count of 1, and the key-up sets the previous-state and
  // transition bits as a real release does.
  PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  PumpDialogMessages(dialog);
}

void CloseBox(HWND dialog) {
  SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpDialogMessages(dialog);
}

void PumpDialogMessages(HWND dialog) {
  // Keys reach the dialog through its own loop's dialog-message step.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Without IsDialogMessage, Escape would reach the focused control and never become the
    // dialog's IDCANCEL.
    if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool IsTicked(HWND dialog, int control) { return IsDlgButtonChecked(dialog, control) == BST_CHECKED; }

std::vector<int> TickedBoxes(HWND dialog) {
  std::vector<int> ticked;
  // Both id ranges are scanned in ascending order, so the result lists ids in that order whatever
  // order the boxes were ticked in.
  for (int id = IDC_SET_FIRST; id <= IDC_SPARE_16; ++id)
    if (IsTicked(dialog, id)) ticked.push_back(id);
  for (int id = IDC_SET_MORE_FIRST; id <= IDC_SET_MORE_LAST; ++id)
    if (IsTicked(dialog, id)) ticked.push_back(id);
  return ticked;
}

}  // namespace installertest
