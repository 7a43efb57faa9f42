#include "platform/pocketpc/HelpViewer.h"

#include <utility>

#include "platform/fileio/CoreFile.h"
#include "platform/helpfile/HelpReader.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/HelpPage.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/pocketpc/ShellWindows.h"

namespace pocketpc {

namespace {

constexpr wchar_t kViewerClass[] = L"PocketPCHelpViewer";
constexpr int64_t kLargestHelpFile = 4 << 20;

// The Close button under the page is as tall as a soft-key bar.
void LayOutViewer(HWND viewer, int width, int height) {
  const int bar = SoftKeyBarHeight();
  MoveWindow(GetDlgItem(viewer, kHelpViewerPage), 0, 0, width, height - bar, TRUE);
  MoveWindow(GetDlgItem(viewer, kHelpViewerClose), 0, height - bar, width, bar, TRUE);
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayOutViewer(hwnd, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_SETFOCUS:
      SetFocus(GetDlgItem(hwnd, kHelpViewerPage));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kHelpViewerClose) DestroyWindow(hwnd);
      return 0;
    case WM_SETTINGCHANGE: {
      ShellActivationRecord record;
      HandleSettingChange(hwnd, wParam, lParam, &record);  // the screen turned: fill it again
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The viewer this program opened before, if the learner has not closed it.
HWND FindOpenViewer() {
  for (HWND w : DeviceWindows()) {
    wchar_t name[32] = L"";
    if (GetClassNameW(w, name, 32) && lstrcmpW(name, kViewerClass) == 0) return w;
  }
  return nullptr;
}

// The viewer shows `document` with its title in the navigation bar ("Help"
// for a file without one).
void ShowHelp(HWND viewer, helpfile::HelpDocument document) {
  HelpPage* page = HelpPage::From(GetDlgItem(viewer, kHelpViewerPage));
  if (!page || !page->Show(std::move(document))) return;  // unchanged: its place in the page stays
  const std::wstring& title = page->Document().Title();
  SetWindowTextW(viewer, title.empty() ? L"Help" : title.c_str());
}

// The open viewer comes to the front with the keyboard focus on its page.
void BringToFront(HWND viewer) {
  BringDeviceWindowToFront(viewer);
  SetForegroundDeviceWindow(viewer);
  RefreshNavigationBar();
  SetFocus(GetDlgItem(viewer, kHelpViewerPage));
}

HWND CreateViewer(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ViewerProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kViewerClass;
  RegisterClassW(&wc);  // already registered after the first viewer
  HWND viewer = CreateDeviceWindow(0, kViewerClass, L"Help", WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, instance, nullptr);
  if (!viewer) return nullptr;
  HWND button = CreateWindowExW(0, L"BUTTON", L"Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, viewer,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHelpViewerClose)), instance, nullptr);
  if (!button || !HelpPage::Create(viewer, instance, kHelpViewerPage)) {
    DestroyWindow(viewer);
    return nullptr;
  }
  // A bar of its own, without keys, in place of the soft keys of the program
  // behind, which would act on a screen the learner cannot see.
  MenuBarRequest bar;
  bar.owner = viewer;
  bar.instance = instance;
  CreateMenuBar(&bar);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  ShellInitFullScreen(viewer);
  RECT client{};
  GetClientRect(viewer, &client);
  LayOutViewer(viewer, client.right, client.bottom);
  return viewer;
}

}  // namespace

bool StartHelpViewer(const std::wstring& commandLine) {
  std::string bytes;
  if (!fileio::ReadFileWhole(commandLine, &bytes, nullptr, kLargestHelpFile)) return false;
  helpfile::HelpDocument document = helpfile::ReadHelpDocument(bytes);
  // One viewer at a time, as on the device: another Help command brings it back.
  if (HWND open = FindOpenViewer()) {
    ShowHelp(open, std::move(document));
    BringToFront(open);
    return true;
  }
  HWND viewer = CreateViewer(GetModuleHandleW(nullptr));
  if (!viewer) return false;
  ShowHelp(viewer, std::move(document));
  ShowWindow(viewer, SW_SHOW);
  BringToFront(viewer);
  return true;
}

}  // namespace pocketpc
