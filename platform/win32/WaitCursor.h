#pragma once
// The hourglass while a long piece of work runs on the window's thread; the
// cursor before it comes back when the owner goes out of scope.

#include <windows.h>

namespace win32 {

class WaitCursor {
 public:
  explicit WaitCursor(bool show = true) : old_(show ? SetCursor(LoadCursorW(nullptr, IDC_WAIT)) : nullptr), shown_(show) {}
  ~WaitCursor() {
    if (shown_) SetCursor(old_);
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR old_;
  bool shown_;
};

}  // namespace win32
