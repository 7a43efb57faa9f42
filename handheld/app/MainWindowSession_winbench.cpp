// Studying all of Debian's EDICT (267,426 entries) copied as a ".kf" lesson
// in the running study screen under Wine: from the Open command to the first
// card painted, and from Right to the next card painted.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "handheld/app/TestFrame.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/winbench/WinBench.h"
#include "platform/wintest/TestWindows.h"

namespace {

using brushmark::testing::RunningFrame;
using brushmark::testing::TestDevice;

constexpr wchar_t kLesson[] = L"\\My Documents\\edict.kf";

std::string Megabytes(long long megabytes) { return std::to_string(megabytes) + " MB"; }

void PaintNow() { RedrawWindow(pocketpc::GetScreenHost(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

// The device with EDICT in "\My Documents" and the build's data folder as
// the install folder (fonts and stroke files); false when either is missing.
bool PrepareDevice(winbench::Run& run, const TestDevice& device) {
  const char* data = std::getenv("BM_DATA_DIR");
  if (!data || !*data) {
    run.SetLabel("BM_DATA_DIR is not set");
    return false;
  }
  TestDevice::SetString(L"path", std::wstring(data, data + std::strlen(data)));
  const std::wstring to = (device.Dir().Root() / "My Documents" / "edict.kf").wstring();
  if (!CopyFileW(L"Z:\\usr\\share\\edict\\edict", to.c_str(), FALSE)) {
    run.SetLabel("edict is not installed (apt-get install edict)");
    return false;
  }
  return true;
}

}  // namespace

BM_WINBENCH(OpenEdictToFirstPaintedCard) {
  TestDevice device;
  if (!PrepareDevice(run, device)) return;
  RunningFrame running;
  wintest::PumpMessages();
  const winbench::WorkingSet before = winbench::ProcessWorkingSet();
  int entries = 0;
  std::string first;
  while (run.KeepRunning()) {
    running.Main()->OpenLesson(kLesson);
    PaintNow();
    entries = running.Main()->GetDeck() ? running.Main()->GetDeck()->GetCount() : 0;
    if (first.empty()) {
      run.Pause();  // reading the counters is not part of opening
      first = Megabytes(winbench::ProcessWorkingSet().peak);
      run.Resume();
    }
  }
  run.SetLabel(std::to_string(entries) + " entries; working set " + Megabytes(before.now) + " before, peak " +
               first + " after the first Open, " + Megabytes(winbench::ProcessWorkingSet().peak) + " after all");
}

BM_WINBENCH(RightToNextPaintedCardInEdict) {
  TestDevice device;
  if (!PrepareDevice(run, device)) return;
  RunningFrame running;
  running.Main()->OpenLesson(kLesson);
  wintest::PumpMessages();
  PaintNow();
  HWND main = running.Main()->GetHwnd();
  while (run.KeepRunning()) {
    SendMessageW(main, WM_COMMAND, IDM_RIGHT, 0);
    PaintNow();
  }
}

