#include "handheld/app/ZelMessageBox.h"

#include "handheld/app/DialogShell.h"
#include "handheld/app/Program.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace brushmark {

namespace {

// Set when the box has been ended, so that the loss of activation that
// follows does not end it a second time with another result.
bool g_ended = false;

void EndBox(HWND hwnd, int result) {
  g_ended = true;
  EndDialog(hwnd, result);
}

bool IsEndingCommand(UINT command) {
  switch (command) {
    case IDOK:
    case IDCANCEL:
    case IDM_YES:
    case IDM_NO:
    case IDM_RETRY:
    case IDM_OK:
    case IDM_CANCEL:
      return true;
    default:
      return false;
  }
}

// A text that fits loses the scroll bar; the control recomputes its frame.
void DropScrollBarWhenFits(HWND text) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (!GetScrollInfo(text, SB_VERT, &info)) {
    info.nMin = info.nMax = 0;
    info.nPage = 1;
  }
  if (info.nMax < info.nMin + static_cast<int>(info.nPage)) {
    SetWindowLongW(text, GWL_STYLE, GetWindowLongW(text, GWL_STYLE) & ~WS_VSCROLL);
    SetWindowPos(text, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
}

void OnInit(HWND hwnd, const ZelMessageRequest* request) {
  g_ended = false;
  HWND bar = nullptr;
  if (!dialogshell::InitFullScreen(hwnd, ZelMessageBar(request ? request->type : 0), ProgramInstance(), &bar)) {
    EndBox(hwnd, kZelShellRefused);
    return;
  }
  if (!bar) {
    EndBox(hwnd, ZelErrorResult(GetLastError()));
    return;
  }
  HWND text = GetDlgItem(hwnd, IDC_MESSAGE_TEXT);
  SetWindowTextW(hwnd, request ? request->caption.c_str() : L"");
  SetWindowTextW(text, request ? request->text.c_str() : L"");
  DropScrollBarWhenFits(text);
  // The dialog itself holds the keys, so that Up and Down page the text.
  SetFocus(hwnd);
}

// Up and Down page the text by what the control shows at once.
void PageText(HWND hwnd, WPARAM key) {
  HWND text = GetDlgItem(hwnd, IDC_MESSAGE_TEXT);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (GetScrollInfo(text, SB_VERT, &info)) {
    const int page = static_cast<int>(info.nPage);
    if (key == VK_UP && info.nPos > info.nMin) {
      info.nPos -= page;
      info.fMask = SIF_POS;
      SetScrollInfo(text, SB_VERT, &info, TRUE);
      SendMessageW(text, WM_VSCROLL, SB_PAGEUP, 0);
    } else if (key == VK_DOWN && info.nPos < info.nMax) {
      info.nPos += page;
      info.fMask = SIF_POS;
      SetScrollInfo(text, SB_VERT, &info, TRUE);
      SendMessageW(text, WM_VSCROLL, SB_PAGEDOWN, 0);
    }
  }
  SetFocus(hwnd);
}

INT_PTR SystemColours(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace

UINT ZelMessageBar(int type) {
  switch (type) {
    case MB_OKCANCEL: return IDB_BAR_OK_CANCEL;
    case MB_YESNO: return IDB_BAR_YES_NO;
    case MB_RETRYCANCEL: return IDB_BAR_RETRY;
    default: return IDB_BAR_OK;
  }
}

int ZelErrorResult(DWORD error) {
  const int value = static_cast<int>(error);
  return value > 0 ? static_cast<int>(0x80070000u | (error & 0xFFFFu)) : value;
}

int ZelMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, int type) {
  ZelMessageRequest request{text, caption, type};
  return static_cast<int>(pocketpc::DeviceDialogBox(ProgramInstance(), IDD_MESSAGE_BOX, owner, ZelMessageBoxProc,
                                                    reinterpret_cast<LPARAM>(&request)));
}

INT_PTR CALLBACK ZelMessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"ZelMessageBoxProc:\t");
  switch (message) {
    case WM_INITDIALOG:
      OnInit(hwnd, reinterpret_cast<const ZelMessageRequest*>(lParam));
      return FALSE;  // the focus is set
    case WM_WINDOWPOSCHANGED: {
      RECT client{};
      GetClientRect(hwnd, &client);
      MoveWindow(GetDlgItem(hwnd, IDC_MESSAGE_TEXT), 2, 0, client.right - 2, client.bottom, FALSE);
      return FALSE;
    }
    case WM_GETDLGCODE:
      // Up and Down are ours, not the dialog manager's moves between controls.
      SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, DLGC_WANTARROWS);
      return TRUE;
    case WM_KEYUP:
      if (wParam != VK_UP && wParam != VK_DOWN) return FALSE;
      PageText(hwnd, wParam);
      return TRUE;
    case WM_SETTINGCHANGE:
      return dialogshell::OnSettingChange(hwnd, wParam);
    case WM_COMMAND:
      if (!IsEndingCommand(LOWORD(wParam))) return FALSE;
      EndBox(hwnd, LOWORD(wParam));
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (!g_ended) EndBox(hwnd, kZelLostActivation);
        return FALSE;
      }
      SetFocus(hwnd);
      return TRUE;
    case WM_SETFOCUS:
      // Kept by the box itself: the dialog manager would pass it to the text.
      return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return SystemColours(reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace brushmark
