/*
 * Runs the study program's top-level frame: its window procedure creates the main study window as
 * a child filling the client area, keeps it sized to the frame and passes menu commands, help,
 * focus and the frame's own messages on to it. The main object is made in WM_CREATE and reached
 * elsewhere through MainObject; while it is null, those messages fall to the default procedure.
 * RegisterFrameClass must come before CreateFrame, whose command line arrives in WM_CREATE as the
 * lesson to open.
 */
#include "handheld/app/FrameWindow.h"

#include <new>

#include "handheld/app/MainWindow.h"
#include "handheld/app/Program.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/ShellWindows.h"
#include "platform/win32/ScopedHandles.h"

namespace brushmark {

namespace {

bool MovesOrSizes(const WINDOWPOS* pos) {
  // False only when both SWP_NOMOVE and SWP_NOSIZE are set; a change with just SWP_NOMOVE still
  // resizes, so it counts.
  return (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
}

LRESULT OnFrameCreate(HWND hwnd, const CREATESTRUCTW* create) {
  pocketpc::ShellInitFullScreen(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  // With nothrow a failed allocation gives null, which is still recorded, so later messages find
  // no main object and take the default paths.
  CBrushmark* main = new (std::nothrow) CBrushmark();
  SetMainObject(main);
  if (main) main->Create(0, 0, client.right, client.bottom, hwnd, create->hInstance);
  // Posted rather than handled here, so the tips come up only after creation has finished and the
  // message loop is running.
  PostMessageW(hwnd, kFrameMessage, kFrameShowTips, 0);
  const wchar_t* lesson = static_cast<const wchar_t*>(create->lpCreateParams);
  if (main && lesson && *lesson) main->OpenLesson(lesson);
  if (main) SetFocus(main->GetHwnd());
  return 0;
}

void OnFramePaint(HWND hwnd) {
  // The main window covers the frame; painting only validates.
  InvalidateRect(hwnd, nullptr, FALSE);
  win32::ScopedPaint paint(hwnd);
}

LRESULT OnFrameMessage(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  CBrushmark* main = MainObject();
  if (!main) return DefWindowProcW(hwnd, kFrameMessage, wParam, lParam);
  // An open-path message with a null path is ignored and still answered 0.
  if (wParam == kFrameOpenPath && lParam) {
    main->OpenLesson(reinterpret_cast<const wchar_t*>(lParam));
  } else if (wParam == kFrameShowTips) {
    // The tips dialog takes the focus; afterwards the focus is handed back to whatever had it
    // before.
    HWND focus = GetFocus();
    main->ShowTipsIfEnabled();
    SetFocus(focus);
  }
  return 0;
}

}  // namespace

LRESULT CALLBACK BMKMain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"BMKMain:\t");
  CBrushmark* main = MainObject();
  switch (message) {
    case WM_CREATE:
      return OnFrameCreate(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      OnFramePaint(hwnd);
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam & pocketpc::kWorkAreaChanges) {
        pocketpc::ShellActivationRecord record;
        // The record is zeroed before it goes to the shell.
        ZeroMemory(&record, sizeof record);
        pocketpc::HandleSettingChange(hwnd, wParam, lParam, &record);
        return 1;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      // Only a real move or resize refits the main window; returning 0 there also keeps the
      // default procedure from sending WM_SIZE and WM_MOVE.
      if (main && MovesOrSizes(reinterpret_cast<const WINDOWPOS*>(lParam))) {
        RECT client{};
        GetClientRect(hwnd, &client);
        MoveWindow(main->GetHwnd(), 0, 0, client.right, client.bottom, TRUE);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // The frame holds no keys itself: the focus belongs to the study screen.
      if (main && main->GetHwnd()) {
        SetFocus(main->GetHwnd());
        return 0;
      }
      break;
    case WM_HELP:
      if (main) {
        main->OnHelp();
        return 0;
      }
      break;
    case WM_COMMAND:
      // Only commands with a zero high word, from menus and soft keys, are handled here; the
      // others go to the default procedure.
      if (HIWORD(wParam) != 0) break;
      if (LOWORD(wParam) == IDM_EXIT) {
        // Closing goes through WM_CLOSE, whose default destroys the frame, and WM_DESTROY then
        // ends the message loop.
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        break;
      }
      if (main) {
        main->OnCommand(wParam, lParam);
        return 1;
      }
      break;
    case kFrameMessage:
      return OnFrameMessage(hwnd, wParam, lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterFrameClass(HINSTANCE instance, const wchar_t* title, HBRUSH background) {
  WNDCLASSW wc{};
  // The whole window is redrawn on any change in width or height.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = BMKMain;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, L"IDI_BRUSHMARK");
  wc.hbrBackground = background;
  // The title also serves as the class name, and CreateFrame passes it as both.
  wc.lpszClassName = title;
  return RegisterClassW(&wc) != 0;
}

HWND CreateFrame(HINSTANCE instance, const wchar_t* title, const wchar_t* commandLine) {
  HWND frame = pocketpc::CreateDeviceWindow(0, title, title, kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, instance,
                                            const_cast<wchar_t*>(commandLine));
  // Recorded even when creation failed, in which case the recorded window is null.
  SetFrameWindow(frame);
  return frame;
}

}  // namespace brushmark
