#include "platform/pocketpc/HelpViewer.h"

#include "platform/fileio/CoreFile.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/HelpPage.h"

namespace pocketpc {

namespace {

constexpr wchar_t kViewerClass[] = L"PocketPCHelpViewer";
constexpr int64_t kLargestHelpFile = 4 << 20;

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  fileio::CoreFile file;
  if (!file.OpenRead(path)) return false;
  int64_t size = file.Size();
  if (size < 0 || size > kLargestHelpFile) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  bytes->resize(static_cast<size_t>(size));
  return file.Read(bytes->data(), bytes->size()) == bytes->size();
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      MoveWindow(GetWindow(hwnd, GW_CHILD), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(GetWindow(hwnd, GW_CHILD));
      return 0;
    case WM_SETTINGCHANGE:
      // The screen turned: the viewer keeps to the work area.
      if (wParam == SPI_SETWORKAREA) {
        const RECT area = GetWorkArea();
        MoveWindow(hwnd, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
      }
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The viewer this program opened before, if the learner has not closed it.
HWND FindOpenViewer() {
  for (HWND w = FindWindowExW(nullptr, nullptr, kViewerClass, nullptr); w;
       w = FindWindowExW(nullptr, w, kViewerClass, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

// The viewer shows `bytes` under their title in its caption ("Help" for a
// file without one).
void ShowHelp(HWND viewer, const std::string& bytes) {
  HelpPage* page = HelpPage::From(GetWindow(viewer, GW_CHILD));
  if (!page || !page->Show(bytes)) return;  // unchanged: its place in the page stays
  const std::wstring& title = page->Document().Title();
  SetWindowTextW(viewer, title.empty() ? L"Help" : title.c_str());
}

// The open viewer comes to the front with the keyboard focus on its page.
void BringToFront(HWND viewer) {
  if (IsIconic(viewer)) ShowWindow(viewer, SW_RESTORE);
  ShowWindow(viewer, SW_SHOW);
  SetForegroundWindow(viewer);
  SetActiveWindow(viewer);
  SetFocus(GetWindow(viewer, GW_CHILD));
}

}  // namespace

bool StartHelpViewer(const std::wstring& commandLine) {
  std::string bytes;
  if (!ReadWholeFile(commandLine, &bytes)) return false;
  // One viewer at a time, as on the device: another Help command brings it back.
  if (HWND open = FindOpenViewer()) {
    ShowHelp(open, bytes);
    BringToFront(open);
    return true;
  }
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = ViewerProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kViewerClass;
  RegisterClassW(&wc);  // already registered after the first viewer
  RECT area = GetWorkArea();
  HWND viewer = CreateWindowExW(0, kViewerClass, L"Help", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                area.left, area.top, area.right - area.left, area.bottom - area.top,
                                GetScreenHost(), nullptr, instance, nullptr);
  if (!viewer) return false;
  HWND page = HelpPage::Create(viewer, instance);
  if (!page) {
    DestroyWindow(viewer);
    return false;
  }
  RECT client{};
  GetClientRect(viewer, &client);
  MoveWindow(page, 0, 0, client.right, client.bottom, FALSE);
  ShowHelp(viewer, bytes);
  ShowWindow(viewer, SW_SHOW);
  SetFocus(page);
  return true;
}

}  // namespace pocketpc
