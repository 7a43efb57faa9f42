#pragma once
// Helpers for the card-row and full-text window tests: a host that records
// the keys reaching it (as the main window gets them), small HBF fonts, and
// the full-text dialog driven from inside its modal loop.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "handheld/text/EUCTextDlg.h"
#include "handheld/text/HbfFont.h"
#include "handheld/text/HbfTestFonts.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "platform/wintest/TestWindows.h"
#include "platform/wintest/WindowCapture.h"

namespace rowtest {

inline std::vector<int>& HostKeys() {
  static std::vector<int> keys;
  return keys;
}

inline LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) HostKeys().push_back(static_cast<int>(wParam));
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The host window, grey, recording keys.
class KeyHost {
 public:
  explicit KeyHost(int width = 300, int height = 200) : host_(width, height, GRAY_BRUSH) {
    HostKeys().clear();
    previous_ = SetWindowLongPtrW(host_.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostProc));
  }
  ~KeyHost() { SetWindowLongPtrW(host_.Get(), GWLP_WNDPROC, previous_); }
  HWND Get() const { return host_.Get(); }
  HINSTANCE Instance() const { return host_.Instance(); }

 private:
  wintest::TestHostWindow host_;
  LONG_PTR previous_ = 0;
};

inline std::unique_ptr<CHBFFont> TestFont(const testsupport::TempDir& dir, const std::string& name, int size) {
  hbftest::WriteFont(dir, name, size, size);
  return FindFont(fileio::Utf8ToWide(name), {dir.Root().wstring()});
}

// Runs `steps` once the full-text dialog is up, one from each timer tick of
// its modal loop, so that what a step posts goes through the dialog's own
// loop (and its dialog manager) before the next step looks; the last step
// ends the dialog itself. A dialog left open is ended with OK after a while
// so that a failing test cannot hang the run.
class FullTextDriver {
 public:
  using Step = std::function<void(CEUCTextDlg&)>;
  explicit FullTextDriver(Step inside) : FullTextDriver(std::vector<Step>{std::move(inside)}) {}
  explicit FullTextDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
    Self() = this;
    timer_ = SetTimer(nullptr, 0, 30, &FullTextDriver::Tick);
  }
  ~FullTextDriver() {
    KillTimer(nullptr, timer_);
    Self() = nullptr;
  }
  bool Ran() const { return next_ == steps_.size(); }

 private:
  static FullTextDriver*& Self() {
    static FullTextDriver* self = nullptr;
    return self;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    FullTextDriver* self = Self();
    CEUCTextDlg* dlg = CEUCTextDlg::Current();
    if (!self || !dlg || !dlg->GetDialog() || !IsWindowVisible(dlg->GetDialog())) return;
    if (self->busy_) return;  // a tick that comes while a step pumps messages
    if (self->next_ < self->steps_.size()) {
      self->busy_ = true;
      const size_t step = self->next_++;
      if (step == 0) wintest::PumpMessages();
      self->steps_[step](*dlg);
      self->busy_ = false;
      return;
    }
    if (++self->ticks_ > 100) SendMessageW(dlg->GetDialog(), WM_COMMAND, 40055, 0);
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool busy_ = false;
  UINT_PTR timer_ = 0;
  int ticks_ = 0;
};

inline void Repaint(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  wintest::PumpMessages();
}

inline int CountColor(const wintest::WindowPixels& image, COLORREF color, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y)
    for (int x = std::max(0, left); x < std::min(right, image.width); ++x) n += image.At(x, y) == color ? 1 : 0;
  return n;
}

inline RECT ChildRect(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace rowtest
