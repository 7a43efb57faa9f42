#pragma once
// The handheld's screen on the desktop: one host window per process whose
// client area is the emulated screen (240 x 320 by default; 320 x 240 and
// 480 x 640 chosen at start). Its title bar shows the caption of the
// program's top-level window, and it moves on the desktop as one piece.
//
// Inside it, from the top: the navigation bar (the shell's, with the
// caption), the work area where the program's full-screen windows live,
// and the strip of the soft-key bars at the bottom (which belongs to the
// work area, as on the device). The program's top-level windows are child
// windows of the host, placed in screen coordinates of the device; its
// dialogs are pop-ups placed over the host and moved with it.

#include <windows.h>

#include <string>
#include <vector>

namespace pocketpc {

struct ScreenSize {
  int width = 240;
  int height = 320;
};

// "240x320", "320x240" or "480x640" (an 'X' or '*' also separates); false
// for any other text, which leaves `size` alone.
bool ParseScreenSize(const std::wstring& text, ScreenSize* size);

// Start-up of the emulated device, before any window: the device root from
// BM_DEVICE_ROOT (else the folder "device" beside the program) and the
// screen from BM_SCREEN, the device kind from BM_DEVICE. Returns a message
// for a value that is not a supported one (the default is used then), else "".
std::wstring StartDeviceFromEnvironment();

// The device kind: soft-key devices run Windows CE 5 or later; button
// devices (BM_DEVICE=buttons) an earlier version, where programs place their
// own push buttons on the screen. Chosen at start, or by tests.
struct DeviceVersion {
  bool windowsCE = true;
  int major = 5;
  int minor = 2;
};
DeviceVersion GetDeviceVersion();
void SetDeviceVersion(const DeviceVersion& version);
// "buttons" (Windows CE 4.21) or "softkeys" (5.2); false for any other text.
bool ParseDeviceKind(const std::wstring& text, DeviceVersion* version);

// The current screen size and the heights of the two bars, in device pixels.
ScreenSize GetScreenSize();
int NavigationBarHeight();
int SoftKeyBarHeight();
// 1 for the quarter-VGA screens, 2 for 480 x 640: the device's metrics and
// bars grow with it.
int ScreenScale();
// A system metric as the device reports it (scaled on the VGA screen).
int SystemMetric(int index);

// Turns or changes the screen (the host's system menu has "Turn the
// screen", which swaps width and height): the host is resized, the bars move, and every
// top-level window of the device gets WM_SETTINGCHANGE (SPI_SETWORKAREA) so
// that it can fit itself to the new work area.
void SetScreenSize(const ScreenSize& size);
// The command of "Turn the screen" in the host's system menu (WM_SYSCOMMAND).
constexpr UINT kTurnScreenCommand = 0x0010;

// The navigation bar and the host's title name the window in front: the
// newest visible full-screen dialog over the screen, else the device window
// on top. Asked again after the message loop's current message.
void RefreshNavigationBar();

// The host window (created on first use, of this class) and whether a
// window is one.
constexpr wchar_t kScreenHostClass[] = L"PocketPCScreen";
HWND GetScreenHost();
bool IsScreenHost(HWND hwnd);

// Device rectangles (origin at the screen's top left) in desktop
// coordinates and back.
RECT DeviceToDesktop(const RECT& device);
POINT DesktopOrigin();

// The work area below the navigation bar, in desktop coordinates (as the
// platform reports it to dialogs); the soft-key strip is part of it.
RECT GetWorkArea();
// The area a full-screen window takes: the work area above the soft-key
// strip, in device coordinates.
RECT FullScreenDeviceRect();

// CreateWindowEx for a window without parent on the device: it becomes a
// child of the host (style WS_CHILD instead of WS_POPUP/WS_CAPTION), at the
// work area when the position or size is CW_USEDEFAULT.
HWND CreateDeviceWindow(DWORD exStyle, LPCWSTR className, LPCWSTR caption, DWORD style, int x, int y, int width,
                        int height, HMENU menu, HINSTANCE instance, LPVOID param);

// The device's top-level windows (children of the host) in z-order.
std::vector<HWND> DeviceWindows();
bool IsDeviceWindow(HWND hwnd);

// The device's system colours: index 25 is the background of static
// controls, which the desktop draws in the button-face colour.
constexpr int kColorStatic = 25;
COLORREF SystemColour(int index);

// A top-level window of the device with this class name, in this process or
// another one; null when there is none.
HWND FindDeviceWindow(LPCWSTR className);

// Puts a device window on top of the others and its host on top of the
// desktop, shown and restored, without moving or resizing it.
void BringDeviceWindowToFront(HWND hwnd);
// Makes the host of a device window the foreground window.
void SetForegroundDeviceWindow(HWND hwnd);

}  // namespace pocketpc
