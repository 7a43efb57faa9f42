// The program's entry: the command line, and the single-instance hand-over
// between real processes (the built Brushmark.exe beside this runner).
#include "handheld/app/ProgramEntry.h"

#include <process.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handheld/app/FrameWindow.h"
#include "handheld/app/MainWindow.h"
#include "handheld/app/Settings.h"
#include "handheld/app/TestFrame.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/win32/ProgramFolder.h"
#include "platform/wintest/TestWindows.h"

namespace {

using namespace brushmark;
using namespace brushmark::testing;

constexpr DWORD kProcessTimeoutMs = 30000;

std::wstring Program() {
  // The runner is built in the build tree's "handheld" folder.
  return win32::ProgramFolder() + L"\\app\\Brushmark.exe";
}

// Starts Brushmark.exe with `commandLine` (taken whole, as the program does).
HANDLE Start(const std::wstring& commandLine) {
  const std::wstring program = Program();
  const wchar_t* args[] = {program.c_str(), commandLine.empty() ? nullptr : commandLine.c_str(), nullptr};
  return reinterpret_cast<HANDLE>(_wspawnv(_P_NOWAIT, program.c_str(), args));
}

// Waits for the process while this thread answers messages sent to its
// windows (the hand-over sends to the running copy synchronously).
DWORD WaitForExit(HANDLE process) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kProcessTimeoutMs) {
    DWORD r = MsgWaitForMultipleObjects(1, &process, FALSE, 100, QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) break;
    PumpMessages();
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process, &code);
  return code;
}

template <typename Condition>
bool WaitUntil(Condition condition) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > kProcessTimeoutMs) return false;
    PumpMessages();
    Sleep(50);
  }
  return true;
}

std::wstring StoredToOpen() {
  wchar_t text[300] = L"";
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"ToOpen", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return L"<absent>";
  return text;
}

std::wstring CaptionOf(HWND hwnd) {
  wchar_t text[256] = L"";
  GetWindowTextW(hwnd, text, 256);
  return text;
}

TEST(ProgramEntry, CommandLineIsOnePathWithoutShellQuotes) {
  const struct {
    const wchar_t* line;
    const wchar_t* path;
  } cases[] = {{L"\\My Documents\\verbs.kf", L"\\My Documents\\verbs.kf"},
               {L"\"\\My Documents\\grade 1.kf\"", L"\\My Documents\\grade 1.kf"},
               {L"  \\a.kf  ", L"\\a.kf"},
               {L"\\two words.kf extra", L"\\two words.kf extra"},
               {L"\"", L"\""},
               {L"", L""},
               {nullptr, L""}};
  for (const auto& c : cases) EXPECT_EQ(LessonPathFromCommandLine(c.line), c.path);
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  TestDevice device_;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsLessonToTheRunningCopy) {
  RunningFrame running;
  PumpMessages();
  ASSERT_EQ(running.Caption(), L"Brushmark");
  HANDLE second = Start(L"\\My Documents\\b.kf");
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WaitForExit(second), 0u);
  CloseHandle(second);
  EXPECT_EQ(running.Caption(), L"BMK - b") << "the running copy read \"ToOpen\" on command 40012";
  EXPECT_EQ(StoredToOpen(), L"\\My Documents\\b.kf") << "kept afterwards";
}

// The learner asked for the program again: the running copy comes to the
// front and its study screen takes the keys, even when another program had
// them and the device's own focus was last on the frame, which holds none.
TEST_F(SingleInstanceTest, RunningCopyTakesTheForegroundAndTheFocus) {
  RunningFrame running;
  PumpMessages();
  ASSERT_NE(MainObject(), nullptr);
  wintest::TestHostWindow other;
  for (const wchar_t* commandLine : {L"\\My Documents\\b.kf", L""}) {
    SetFocus(MainObject()->GetParentWindow());
    SetForegroundWindow(other.Get());
    SetFocus(other.Get());
    ASSERT_EQ(GetFocus(), other.Get());
    HANDLE second = Start(commandLine);
    ASSERT_NE(second, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WaitForExit(second), 0u);
    CloseHandle(second);
    PumpMessages();
    // The study screen or the child that holds its keys (the key forwarder once a lesson is open).
    HWND main = MainObject()->GetHwnd();
    EXPECT_TRUE(GetFocus() == main || IsChild(main, GetFocus())) << "command line \"" << commandLine << "\"";
  }
}

// A lesson handed over while help is open brings the study screen back in
// front of the viewer, and with it the study screen's own soft keys.
TEST_F(SingleInstanceTest, LessonHandedOverWhileHelpIsOpenBringsBackTheStudyBar) {
  RunningFrame running;
  device_.Dir().Write("Windows/brushmark.htc", "<p>Tap a character.</p>");
  SendMessageW(running.Frame(), WM_COMMAND, IDM_HELP, 0);
  PumpMessages();
  HWND viewer = pocketpc::FindDeviceWindow(L"PocketPCHelpViewer");
  ASSERT_NE(viewer, nullptr);
  HWND host = pocketpc::GetScreenHost();
  const pocketpc::ScreenSize screen = pocketpc::GetScreenSize();
  const POINT bar = {screen.width / 4, screen.height - pocketpc::SoftKeyBarHeight() / 2};
  auto shownBarIsTheStudyScreens = [&] {
    HWND shown = ChildWindowFromPointEx(host, bar, CWP_SKIPINVISIBLE);
    for (int which = 0; which < CBrushmark::kBarCount; ++which)
      if (shown == running.Main()->GetMenuBar(static_cast<CBrushmark::Bar>(which))) return true;
    return false;
  };
  ASSERT_FALSE(shownBarIsTheStudyScreens()) << "the viewer's own bar covers it while help is in front";

  HANDLE second = Start(L"\\My Documents\\b.kf");
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WaitForExit(second), 0u);
  CloseHandle(second);
  PumpMessages();
  EXPECT_EQ(running.Caption(), L"BMK - b");
  EXPECT_TRUE(shownBarIsTheStudyScreens());
  EXPECT_TRUE(IsWindow(viewer)) << "help stays open behind";
  DestroyWindow(viewer);
}

TEST_F(SingleInstanceTest, SecondStartWithoutCommandLineLeavesToOpenAlone) {
  RunningFrame running;
  const std::wstring old = L"\\My Documents\\a.kf";
  WriteRegistryValue(HKEY_CURRENT_USER, kSettingsKey, L"ToOpen", REG_SZ, old.c_str(),
                     static_cast<DWORD>((old.size() + 1) * 2));
  HANDLE second = Start(L"");
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WaitForExit(second), 0u);
  CloseHandle(second);
  EXPECT_EQ(StoredToOpen(), old);
  EXPECT_EQ(running.Caption(), L"Brushmark") << "no command 40012 without a command line";
  EXPECT_EQ(pocketpc::DeviceWindows().size(), 1u) << "the second copy made no frame of its own";
}

TEST_F(SingleInstanceTest, RealProgramStartsTakesOverAndClosesOn40003) {
  ASSERT_EQ(pocketpc::FindDeviceWindow(L"Brushmark"), nullptr);
  HANDLE first = Start(L"\"\\My Documents\\a.kf\"");
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  HWND frame = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (frame = pocketpc::FindDeviceWindow(L"Brushmark")) != nullptr; }));
  EXPECT_TRUE(WaitUntil([&] { return CaptionOf(frame) == L"BMK - a"; })) << "lesson of the command line";

  HANDLE second = Start(L"\\My Documents\\b.kf");
  EXPECT_EQ(WaitForExit(second), 0u);
  CloseHandle(second);
  EXPECT_TRUE(WaitUntil([&] { return CaptionOf(frame) == L"BMK - b"; }));

  PostMessageW(frame, WM_COMMAND, 40003, 0);
  EXPECT_EQ(WaitForExit(first), 0u);
  CloseHandle(first);
  DWORD meaning = 0, size = sizeof meaning;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"meaning", RRF_RT_REG_DWORD, nullptr, &meaning, &size),
            ERROR_SUCCESS)
      << "the settings were saved at exit";
}

// Refuses the creation of the frame window and answers the message box
// that follows, keeping the texts it showed.
struct RefusedFrame {
  static HHOOK hook;
  static std::vector<std::wstring> boxTexts;
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
      const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
      if (!IS_INTRESOURCE(create->lpszClass) && wcscmp(create->lpszClass, L"Brushmark") == 0) return 1;
    } else if (code == HCBT_ACTIVATE) {
      HWND box = reinterpret_cast<HWND>(wParam);
      wchar_t className[32] = L"";
      GetClassNameW(box, className, 32);
      if (wcscmp(className, L"#32770") == 0) {
        boxTexts.push_back(CaptionOf(box));
        EnumChildWindows(
            box,
            [](HWND child, LPARAM) {
              boxTexts.push_back(CaptionOf(child));
              return TRUE;
            },
            0);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
  }
};
HHOOK RefusedFrame::hook = nullptr;
std::vector<std::wstring> RefusedFrame::boxTexts;

TEST_F(SingleInstanceTest, FrameThatCannotBeCreatedIsReportedAndEndsWithNonZeroCode) {
  ASSERT_EQ(pocketpc::FindDeviceWindow(L"Brushmark"), nullptr);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // The program registers the frame class itself; other tests' frames find
  // it registered again afterwards as they left it.
  UnregisterClassW(L"Brushmark", instance);
  RefusedFrame::boxTexts.clear();
  RefusedFrame::hook = SetWindowsHookExW(WH_CBT, RefusedFrame::Hook, nullptr, GetCurrentThreadId());
  ASSERT_NE(RefusedFrame::hook, nullptr);
  const int code = BrushmarkWinMain(instance, nullptr, L"\\My Documents\\a.kf", SW_SHOW);
  UnhookWindowsHookEx(RefusedFrame::hook);
  UnregisterClassW(L"Brushmark", instance);
  RegisterFrameClass(instance, L"Brushmark", GetSysColorBrush(COLOR_BTNFACE));

  EXPECT_NE(code, 0) << "no message loop that waits for a quit message that never comes";
  ASSERT_FALSE(RefusedFrame::boxTexts.empty()) << "the learner is told";
  EXPECT_EQ(RefusedFrame::boxTexts[0], L"Brushmark");
  bool explained = false;
  for (const std::wstring& text : RefusedFrame::boxTexts) explained |= text.find(L"cannot start") != std::wstring::npos;
  EXPECT_TRUE(explained);
  EXPECT_EQ(MainObject(), nullptr);
  EXPECT_EQ(pocketpc::FindDeviceWindow(L"Brushmark"), nullptr);
}

}  // namespace
