/*
 * Emulates the handheld's screen inside one desktop window, the host, with device windows created
 * as its children. A process-wide ScreenState holds the screen size, device version, host, the
 * host's client origin on the desktop and the focus to restore. Start-up reads the device root,
 * kind and screen size from environment variables. A subclass on each device window refreshes the
 * host's title and painted navigation bar when captions or visibility change, and raises menu bars
 * when a window comes to the front. The screen size sets the scale, which is 2 once a side reaches
 * 640, and with it the host's size and the rectangles and metrics other code asks for.
 */
#include "platform/pocketpc/DeviceScreen.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>

#include "platform/fileio/DevicePath.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/pocketpc/ShellWindows.h"
#include "platform/win32/ProgramFolder.h"
#include "platform/win32/ScopedHandles.h"

namespace pocketpc {

namespace {

constexpr wchar_t kNoCaption[] = L"Pocket PC";
// Posted rather than sent, so the refresh runs after the current message is done, for example once
// a destroyed window is gone.
constexpr UINT kRefreshTitle = WM_APP + 1;
// The same id must be given to SetWindowSubclass and RemoveWindowSubclass.
constexpr UINT_PTR kDeviceSubclass = 0x4250;  // tags our subclass of device windows
constexpr COLORREF kNavigationColour = RGB(16, 48, 112);
constexpr COLORREF kScreenColour = RGB(255, 255, 255);

struct ScreenState {
  ScreenSize size;
  DeviceVersion version;
  HWND host = nullptr;
  // Compared on each move of the host to find how far owned pop-ups must follow.
  POINT origin = {0, 0};      // desktop position of the screen's top left
  HWND lastFocus = nullptr;  // restored when the host is activated again
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

std::wstring Environment(const wchar_t* name) {
  // The first call, with no buffer, returns the size including the terminator. The second returns
  // the characters copied, so resize drops the terminator. A missing variable gives 0 and an empty
  // string.
  DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return std::wstring();
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(name, value.data(), n);
  value.resize(n);
  return value;
}

std::wstring WindowText(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  // One extra character leaves room for the terminator; the string is then cut to the count
  // actually copied.
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  text.resize(GetWindowTextW(hwnd, text.data(), n + 1));
  return text;
}

// The full-screen dialog in front: the first visible one in the desktop's
// z-order that lies over this screen.
HWND FrontDialog(HWND host) {
  // Walks top-level windows from the topmost down, so the first match is the front one.
  // GA_ROOTOWNER ties the dialog to this host.
  for (HWND hwnd = GetTopWindow(nullptr); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    if (IsWindowVisible(hwnd) && IsFullScreenWindow(hwnd) && GetAncestor(hwnd, GA_ROOTOWNER) == host) return hwnd;
  }
  return nullptr;
}

// The caption the navigation bar and the host's title show: that of the
// full-screen dialog in front, else of the device window on top.
std::wstring TopCaption() {
  if (HWND dialog = FrontDialog(State().host)) return WindowText(dialog);
  std::vector<HWND> windows = DeviceWindows();
  // DeviceWindows lists the host's children from the top, so this takes the topmost visible one.
  // With none visible it uses the first window's caption; with no windows it uses "Pocket PC".
  for (HWND hwnd : windows)
    if (IsWindowVisible(hwnd)) return WindowText(hwnd);
  return windows.empty() ? kNoCaption : WindowText(windows.front());
}

void RefreshTitle(HWND host) {
  std::wstring caption = TopCaption();
  SetWindowTextW(host, caption.empty() ? kNoCaption : caption.c_str());
  RECT navigation = {0, 0, GetScreenSize().width, NavigationBarHeight()};
  // Only the navigation bar strip is repainted.
  InvalidateRect(host, &navigation, TRUE);
}

// Whether no visible device window lies above `hwnd` (bars do not count).
bool IsFrontDeviceWindow(HWND hwnd) {
  // Walks the siblings above this window. Menu bars are not device windows, so they never count.
  for (HWND above = GetWindow(hwnd, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
    if (IsWindowVisible(above) && IsDeviceWindow(above)) return false;
  return true;
}

LRESULT CALLBACK DeviceWindowSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // Default processing runs first, so the new text, visibility or position is already in place
  // when the title is refreshed.
  LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  if (message == WM_SETTEXT || message == WM_SHOWWINDOW) {
    if (HWND host = GetParent(hwnd)) RefreshTitle(host);
  } else if (message == WM_WINDOWPOSCHANGED) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    // Only a z-order change can bring a window to the front, so other position changes are
    // ignored.
    if (!(pos->flags & SWP_NOZORDER) && IsFrontDeviceWindow(hwnd)) RaiseMenuBarsOf(hwnd);
  } else if (message == WM_NCDESTROY) {
    // The subclass is removed before the window is gone. The title refresh is posted so it runs
    // after this window has been destroyed.
    RemoveWindowSubclass(hwnd, DeviceWindowSubclass, kDeviceSubclass);
    if (HWND host = GetParent(hwnd)) PostMessageW(host, kRefreshTitle, 0, 0);
  }
  return result;
}

void PaintNavigationBar(HDC dc, const std::wstring& caption) {
  const int scale = ScreenScale();
  RECT bar = {0, 0, GetScreenSize().width, NavigationBarHeight()};
  win32::ScopedBrush fill(CreateSolidBrush(kNavigationColour));
  FillRect(dc, &bar, fill.Get());
  // A height of -12 * scale asks for 12-pixel characters, or 24 on the VGA screen.
  win32::ScopedFont font(CreateFontW(-12 * scale, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                     DEFAULT_QUALITY, 0, L"Tahoma"));
  win32::ScopedSelect select(dc, font.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  // The caption is inset 8 pixels on the left and 4 on the right, both scaled.
  RECT text = {8 * scale, 0, bar.right - 4 * scale, bar.bottom};
  DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void PaintHost(HWND host) {
  win32::ScopedPaint paint(host);
  RECT client{};
  GetClientRect(host, &client);
  win32::ScopedBrush screen(CreateSolidBrush(kScreenColour));
  // The whole client area is painted white and the bar drawn over it, which is why WM_ERASEBKGND
  // returns 1.
  FillRect(paint.Get(), &client, screen.Get());
  PaintNavigationBar(paint.Get(), TopCaption());
}

// Pop-ups owned by the host (dialogs, their bars) travel with it.
void MovePopupsBy(HWND host, int dx, int dy) {
  // Passed through the LPARAM because the callback must convert to a plain function pointer and so
  // cannot capture.
  struct Move {
    HWND host;
    int dx, dy;
  } move{host, dx, dy};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        const Move* m = reinterpret_cast<const Move*>(lParam);
        // Follows the whole owner chain, so a bar owned by a dialog owned by the host also moves.
        // The break moves each window only once.
        for (HWND owner = GetWindow(hwnd, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) {
          if (owner != m->host) continue;
          RECT r{};
          GetWindowRect(hwnd, &r);
          SetWindowPos(hwnd, nullptr, r.left + m->dx, r.top + m->dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          break;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&move));
}

void TrackOrigin(HWND host) {
  POINT origin = {0, 0};
  ClientToScreen(host, &origin);
  ScreenState& state = State();
  // If the client origin moves from (100, 50) to (130, 40), dx is 30 and dy is -10, and every
  // owned pop-up shifts by the same amount.
  int dx = origin.x - state.origin.x, dy = origin.y - state.origin.y;
  state.origin = origin;
  if (dx || dy) MovePopupsBy(host, dx, dy);
}

void CloseDevice(HWND host) {
  std::vector<HWND> windows = DeviceWindows();
  // With no device windows, the host is destroyed at once; otherwise each device window is asked
  // to close.
  if (windows.empty()) {
    DestroyWindow(host);
    return;
  }
  for (HWND hwnd : windows) PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK HostProc(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintHost(host);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_WINDOWPOSCHANGED:
      TrackOrigin(host);
      break;
    case WM_CLOSE:
      CloseDevice(host);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // The focused child is remembered on deactivation, so WM_SETFOCUS can give it back.
        if (focus && IsChild(host, focus)) State().lastFocus = focus;
      }
      break;
    case WM_SETFOCUS: {
      HWND focus = State().lastFocus;
      // The remembered window is restored only if it still exists and is still a child of the
      // host; otherwise focus goes to the topmost device window.
      if (!focus || !IsWindow(focus) || !IsChild(host, focus)) {
        std::vector<HWND> windows = DeviceWindows();
        focus = windows.empty() ? nullptr : windows.front();
      }
      if (focus) SetFocus(focus);
      return 0;
    }
    case kRefreshTitle:
      RefreshTitle(host);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command's wParam are used by the system, so they are masked
      // off.
      if ((wParam & 0xFFF0) == kTurnScreenCommand) {
        const ScreenSize s = GetScreenSize();
        // Swaps the sides: 240 x 320 becomes 320 x 240 and back again.
        SetScreenSize(ScreenSize{s.height, s.width});
        return 0;
      }
      break;
    case WM_DESTROY:
      // Only this host is forgotten, so GetScreenHost makes a new one when next asked.
      if (State().host == host) State().host = nullptr;
      return 0;
  }
  return DefWindowProcW(host, message, wParam, lParam);
}

// Without a thick frame or a maximize box, the host cannot be resized away from the screen size.
DWORD HostStyle() { return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN; }

SIZE HostWindowSize(const ScreenSize& size) {
  RECT r = {0, 0, size.width, size.height};
  // Grows the client-sized rectangle by the caption and frame, with no menu, to give the outer
  // window size.
  AdjustWindowRectEx(&r, HostStyle(), FALSE, 0);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

HWND CreateHost() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kScreenHostClass;
  // Registration fails after the first host, and that failure is ignored because the class already
  // exists.
  RegisterClassW(&wc);  // already registered after the first host
  SIZE outer = HostWindowSize(State().size);
  HWND host = CreateWindowExW(0, kScreenHostClass, kNoCaption, HostStyle(), CW_USEDEFAULT, CW_USEDEFAULT, outer.cx,
                              outer.cy, nullptr, nullptr, wc.hInstance, nullptr);
  if (!host) return nullptr;
  State().host = host;
  AppendMenuW(GetSystemMenu(host, FALSE), MF_STRING, kTurnScreenCommand, L"Turn the screen");
  POINT origin = {0, 0};
  ClientToScreen(host, &origin);
  // A baseline for TrackOrigin, which moves pop-ups only by the difference from this point.
  State().origin = origin;
  ShowWindow(host, SW_SHOWNORMAL);
  return host;
}

DWORD DeviceStyle(DWORD style) {
  // Frame and pop-up styles are stripped so the window becomes a borderless child of the host.
  // WS_CLIPSIBLINGS keeps overlapping device windows from drawing over one another.
  style &= ~(WS_POPUP | WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  return style | WS_CHILD | WS_CLIPSIBLINGS;
}

}  // namespace

bool ParseScreenSize(const std::wstring& text, ScreenSize* size) {
  std::wstring t;
  // Spaces are dropped, case is folded and '*' is read as 'x', so " 480 * 640 " matches "480x640".
  for (wchar_t c : text)
    if (!iswspace(c)) t.push_back(static_cast<wchar_t>(towlower(c)));
  for (wchar_t& c : t)
    if (c == L'*') c = L'x';
  const struct {
    const wchar_t* name;
    ScreenSize size;
  } known[] = {{L"240x320", {240, 320}}, {L"320x240", {320, 240}}, {L"480x640", {480, 640}}};
  for (const auto& k : known) {
    if (t == k.name) {
      *size = k.size;
      return true;
    }
  }
  return false;
}

std::wstring StartDeviceFromEnvironment() {
  std::wstring root = Environment(L"BM_DEVICE_ROOT");
  // Without BM_DEVICE_ROOT, the root is the "device" folder under the program's folder.
  fileio::SetDeviceRoot(root.empty() ? win32::ProgramFolder() + L"\\device" : root);
  std::wstring problem;
  const std::wstring device = Environment(L"BM_DEVICE");
  DeviceVersion version;
  // An unset variable keeps the default silently; a bad value keeps the default but adds a line to
  // the returned text.
  if (!device.empty() && !ParseDeviceKind(device, &version))
    problem = L"BM_DEVICE=" + device + L" is not a device kind (buttons or softkeys); using softkeys.\n";
  State().version = version;
  std::wstring screen = Environment(L"BM_SCREEN");
  ScreenSize size;
  if (!screen.empty() && !ParseScreenSize(screen, &size))
    problem += L"BM_SCREEN=" + screen + L" is not a screen size (240x320, 320x240 or 480x640); using 240x320.";
  State().size = size;
  // Empty when both variables were fine or unset.
  return problem;
}

bool ParseDeviceKind(const std::wstring& text, DeviceVersion* version) {
  std::wstring t;
  for (wchar_t c : text)
    if (!iswspace(c)) t.push_back(static_cast<wchar_t>(towlower(c)));
  if (t == L"buttons") {
    *version = DeviceVersion{true, 4, 21};
    return true;
  }
  if (t == L"softkeys") {
    *version = DeviceVersion{true, 5, 2};
    return true;
  }
  return false;
}

DeviceVersion GetDeviceVersion() { return State().version; }

void SetDeviceVersion(const DeviceVersion& version) { State().version = version; }

ScreenSize GetScreenSize() { return State().size; }

// The longer side decides: 480 x 640 gives 2, while 240 x 320 and 320 x 240 give 1.
int ScreenScale() { return std::max(State().size.width, State().size.height) >= 640 ? 2 : 1; }

int SystemMetric(int index) { return GetSystemMetrics(index) * ScreenScale(); }

int NavigationBarHeight() { return 26 * ScreenScale(); }

// As tall as the gap that dialogs leave above it (menu plus dialog frame).
int SoftKeyBarHeight() { return SystemMetric(SM_CYMENU) + SystemMetric(SM_CYDLGFRAME); }

// Resizes the host, repaints it and places the menu bars again. Device windows are then told the
// work area changed so they can lay themselves out again.
void SetScreenSize(const ScreenSize& size) {
  State().size = size;
  HWND host = GetScreenHost();
  if (!host) return;
  SIZE outer = HostWindowSize(size);
  SetWindowPos(host, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(host, nullptr, TRUE);
  PlaceMenuBars();
  for (HWND hwnd : DeviceWindows()) SendMessageW(hwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  // Dialogs over the screen hear of it too.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        // Fetched inside the callback because the lambda cannot capture. Bars are skipped here,
        // since PlaceMenuBars has already placed them.
        const std::vector<HWND> bars = MenuBars();
        // Only owned windows whose root owner is this host are told.
        if (GetWindow(hwnd, GW_OWNER) && GetAncestor(hwnd, GA_ROOTOWNER) == reinterpret_cast<HWND>(lParam) &&
            std::find(bars.begin(), bars.end(), hwnd) == bars.end())
          SendMessageW(hwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(host));
}

void RefreshNavigationBar() {
  if (HWND host = State().host) PostMessageW(host, kRefreshTitle, 0, 0);
}

HWND GetScreenHost() {
  HWND host = State().host;
  // The host is made on first use and made again after it is destroyed; this returns null if
  // creating it fails.
  if (host && IsWindow(host)) return host;
  return CreateHost();
}

bool IsScreenHost(HWND hwnd) {
  wchar_t name[32] = L"";
  // The class name must match exactly; longer names are cut at 32 characters and so do not match.
  return hwnd && GetClassNameW(hwnd, name, 32) && wcscmp(name, kScreenHostClass) == 0;
}

POINT DesktopOrigin() {
  // Called so the host exists and its origin is current.
  GetScreenHost();
  return State().origin;
}

RECT DeviceToDesktop(const RECT& device) {
  POINT o = DesktopOrigin();
  return RECT{device.left + o.x, device.top + o.y, device.right + o.x, device.bottom + o.y};
}

RECT GetWorkArea() {
  ScreenSize s = GetScreenSize();
  // The part of the screen below the navigation bar, in desktop coordinates. A 240 x 320 screen at
  // origin (100, 50) gives {100, 76, 340, 370}.
  return DeviceToDesktop(RECT{0, NavigationBarHeight(), s.width, s.height});
}

RECT FullScreenDeviceRect() {
  ScreenSize s = GetScreenSize();
  // The bottom is clamped so the rectangle never ends above its top, however small the screen.
  return RECT{0, NavigationBarHeight(), s.width, std::max(NavigationBarHeight(), s.height - SoftKeyBarHeight())};
}

HWND CreateDeviceWindow(DWORD exStyle, LPCWSTR className, LPCWSTR caption, DWORD style, int x, int y, int width,
                        int height, HMENU, HINSTANCE instance, LPVOID param) {
  HWND host = GetScreenHost();
  if (!host) return nullptr;
  const ScreenSize s = GetScreenSize();
  // Child coordinates are relative to the host's client area. CW_USEDEFAULT places the window just
  // under the navigation bar and fills the rest of the screen, which on 240 x 320 is 240 x 294 at
  // y 26.
  if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
    x = 0;
    y = NavigationBarHeight();
  }
  if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
    width = s.width;
    height = s.height - NavigationBarHeight();
  }
  // The menu argument is ignored, and the child gets no id.
  HWND hwnd = CreateWindowExW(exStyle, className, caption, DeviceStyle(style), x, y, width, height, host, nullptr,
                              instance, param);
  if (!hwnd) return nullptr;
  // From now on caption changes reach the host's title.
  SetWindowSubclass(hwnd, DeviceWindowSubclass, kDeviceSubclass, 0);
  RefreshTitle(host);
  return hwnd;
}

std::vector<HWND> DeviceWindows() {
  std::vector<HWND> windows;
  HWND host = State().host;
  if (!host || !IsWindow(host)) return windows;
  // GW_CHILD gives the topmost child, so the list runs from the front window back.
  for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsDeviceWindow(child)) windows.push_back(child);
  return windows;
}

bool IsDeviceWindow(HWND hwnd) {
  // Only direct children of a host count, and menu bars are excluded.
  return hwnd && IsScreenHost(GetAncestor(hwnd, GA_PARENT)) && !IsMenuBar(hwnd);
}

// kColorStatic is drawn in the button-face colour; every other index goes straight to GetSysColor.
COLORREF SystemColour(int index) { return GetSysColor(index == kColorStatic ? COLOR_BTNFACE : index); }

HWND FindDeviceWindow(LPCWSTR className) {
  // A top-level window of the class wins; otherwise each host is searched for a direct child of
  // that class.
  if (HWND top = FindWindowW(className, nullptr)) return top;
  for (HWND host = FindWindowExW(nullptr, nullptr, kScreenHostClass, nullptr); host;
       host = FindWindowExW(nullptr, host, kScreenHostClass, nullptr)) {
    if (HWND found = FindWindowExW(host, nullptr, className, nullptr)) return found;
  }
  return nullptr;
}

void BringDeviceWindowToFront(HWND hwnd) {
  // Raises the window among its siblings, then raises its top-level root, restoring the root first
  // if it is minimized.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  HWND root = GetAncestor(hwnd, GA_ROOT);
  if (root && root != hwnd) {
    if (IsIconic(root)) ShowWindow(root, SW_RESTORE);
    SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
}

void SetForegroundDeviceWindow(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  // A child window cannot be made the foreground, so its top-level root is used.
  SetForegroundWindow(root ? root : hwnd);
}

}  // namespace pocketpc
