#pragma once
// What the handheld shell does for the program's full-screen windows and
// dialogs: the full-screen initialisation, the answer to a settings change
// (the screen turned, the work area changed), and the input panel, which on
// the desktop is always down.

#include <windows.h>

#include <cstdint>

namespace pocketpc {

// The initialisation record: `mask` says which fields are valid; `flags`
// asks for the window sized to full screen and the input panel lowered.
constexpr DWORD kInitFlagsValid = 0x0001;
constexpr DWORD kInitFullScreen = 0x0004;
constexpr DWORD kInitInputPanelDown = 0x0008;

struct ShellInitRecord {
  DWORD mask = 0;
  HWND window = nullptr;
  DWORD flags = 0;
};

// Sizes the window to the full screen above the soft-key bars (device
// windows in device coordinates, dialogs over the host) and remembers that
// it is a full-screen window. Refuses (false, with the last error set) a
// null record, a record without the flags mask, a window that does not
// exist, and a child window that is not a device window.
bool ShellInitWindow(const ShellInitRecord* record);
// The request every handheld window and dialog makes: full screen, with the
// input panel down.
bool ShellInitFullScreen(HWND window);
// Whether the shell made the window full screen.
bool IsFullScreenWindow(HWND window);

// The settings-change codes that can move the work area (the screen turned,
// the work area or the full-screen state changed).
constexpr WPARAM kWorkAreaChanges = 0x2F;

// The shell's record of the input panel at activation; 12 bytes, cleared by
// the caller before the settings-change call.
struct ShellActivationRecord {
  uint32_t size = sizeof(ShellActivationRecord);
  uint32_t previousInputPanelUp = 0;
  uint32_t flags = 0;
};
static_assert(sizeof(ShellActivationRecord) == 12, "the record is 12 bytes");

// The settings-change answer for a window: a full-screen window is fitted
// to the new work area. Returns TRUE when the window was handled.
BOOL HandleSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam, ShellActivationRecord* record);

// The input panel: whether it is up, where it would be, and the desktop
// area it leaves visible (desktop coordinates).
struct InputPanelInfo {
  bool up = false;
  RECT panel = {0, 0, 0, 0};
  RECT visibleDesktop = {0, 0, 0, 0};
};
bool GetInputPanelInfo(InputPanelInfo* info);

}  // namespace pocketpc
