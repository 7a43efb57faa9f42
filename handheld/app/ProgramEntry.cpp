#include "handheld/app/ProgramEntry.h"

#include <cwctype>
#include <memory>

#include "handheld/app/FrameWindow.h"
#include "handheld/app/MainWindow.h"
#include "handheld/app/Program.h"
#include "handheld/app/ZelMessageBox.h"
#include "handheld/app/Settings.h"
#include "handheld/res/resource.h"
#include "handheld/text/HbfDebugText.h"
#include "platform/fileio/WideText.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceScreen.h"

using pocketpc::DebugOutput;

namespace brushmark {

namespace {

constexpr size_t kTitleChars = 350;
constexpr UINT kHandOverTimeoutMs = 60000;

int RunMessageLoop() {
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// After the loop, outside any window procedure: the main object saves the
// settings as it goes.
void DestroyMainObject() {
  delete MainObject();
  SetMainObject(nullptr);
}

}  // namespace

std::wstring LessonPathFromCommandLine(const wchar_t* commandLine) {
  std::wstring path = commandLine ? commandLine : L"";
  size_t first = 0, last = path.size();
  while (first < last && iswspace(path[first])) ++first;
  while (last > first && iswspace(path[last - 1])) --last;
  path = path.substr(first, last - first);
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
  return path;
}

void HandOverToRunningCopy(HWND running, const std::wstring& lessonPath) {
  DebugOutput(L"Has previous instance\n");
  pocketpc::BringDeviceWindowToFront(running);
  // The running copy may then take the foreground itself (it gives its own
  // window the focus, which no other process can do for it).
  DWORD runningProcess = 0;
  GetWindowThreadProcessId(running, &runningProcess);
  if (runningProcess) AllowSetForegroundWindow(runningProcess);
  if (!lessonPath.empty()) {
    DebugOutput(L"Command: " + lessonPath + L"\n");
    // The key is opened, never created: without it nothing is handed over.
    WriteRegistryValue(HKEY_CURRENT_USER, LoadResString(IDS_SETTINGS_KEY), LoadResString(IDS_VALUE_TOOPEN), REG_SZ,
                       lessonPath.c_str(), static_cast<DWORD>((lessonPath.size() + 1) * sizeof(wchar_t)));
    // Sent, not posted: the value is written before the running copy reads it.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(running, WM_COMMAND, MAKEWPARAM(IDM_OPEN_HANDED_OVER, 0), 0, SMTO_ABORTIFHUNG,
                        kHandOverTimeoutMs, &ignored);
  }
  pocketpc::SetForegroundDeviceWindow(running);
}

int BrushmarkWinMain(HINSTANCE instance, HINSTANCE previous, const wchar_t* commandLine, int) {
  const std::wstring screenProblem = pocketpc::StartDeviceFromEnvironment();
  SetProgramInstance(instance);
  // The font reader's one message to the learner comes in the program's own box.
  SetHbfMessageSink([](const std::string& titleAndText) {
    const size_t split = titleAndText.find('\n');
    const std::wstring caption = fileio::Utf8ToWide(titleAndText.substr(0, split));
    const std::wstring text =
        split == std::string::npos ? std::wstring() : fileio::Utf8ToWide(titleAndText.substr(split + 1));
    ZelMessageBox(nullptr, text, caption, 0);
  });
  const std::wstring title = LoadResString(IDS_TITLE, kTitleChars);
  DebugOutput(L"WinMain\n");
  if (!screenProblem.empty()) ZelMessageBox(nullptr, screenProblem, title, 0);
  const std::wstring lessonPath = LessonPathFromCommandLine(commandLine);

  if (HWND running = pocketpc::FindDeviceWindow(title.c_str())) {
    HandOverToRunningCopy(running, lessonPath);
    return 0;
  }

  win32::ScopedBrush background(CreateSolidBrush(pocketpc::SystemColour(pocketpc::kColorStatic)));
  if (!previous) {
    if (!RegisterFrameClass(instance, title.c_str(), background.Get())) {
      MessageBoxW(nullptr, L"Unable to register window!", title.c_str(), MB_ICONSTOP);
      return 0;
    }
    if (!CreateFrame(instance, title.c_str(), lessonPath.c_str())) {
      // Without a frame no quit message would ever come.
      DestroyMainObject();
      ZelMessageBox(nullptr, L"Unable to create the main window; Brushmark cannot start.", title, 0);
      return 1;
    }
  }
  int exitCode = RunMessageLoop();
  DestroyMainObject();
  return exitCode;
}

}  // namespace brushmark
