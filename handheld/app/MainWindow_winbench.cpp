// The study screen under Wine: from creating the frame to the first painted
// welcome screen, and one full relayout after the screen turns.
#include <windows.h>

#include <optional>

#include "handheld/app/TestFrame.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/winbench/WinBench.h"
#include "platform/wintest/TestWindows.h"

namespace {

using brushmark::testing::RunningFrame;
using brushmark::testing::TestDevice;

void PaintNow(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

}  // namespace

BM_WINBENCH(StartUpToPaintedWelcomeScreen) {
  TestDevice device;
  { RunningFrame warmUp; }  // the window classes, registered once per run
  wintest::PumpMessages();
  std::optional<RunningFrame> running;
  while (run.KeepRunning()) {
    running.emplace();
    wintest::PumpMessages();
    PaintNow(pocketpc::GetScreenHost());
    run.Pause();  // taking the windows down is not start-up
    running.reset();
    run.Resume();
  }
}

BM_WINBENCH(RelayoutAfterTurningTheScreen) {
  TestDevice device;
  RunningFrame running;
  wintest::PumpMessages();
  bool landscape = false;
  while (run.KeepRunning()) {
    landscape = !landscape;
    pocketpc::SetScreenSize(landscape ? pocketpc::ScreenSize{320, 240} : pocketpc::ScreenSize{240, 320});
    wintest::PumpMessages();
    PaintNow(pocketpc::GetScreenHost());
  }
  pocketpc::SetScreenSize(pocketpc::ScreenSize{240, 320});
}
