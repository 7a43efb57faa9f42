/*
 * Creates and runs the rows' "..." button. It is made hidden with the row's procedure installed,
 * and that procedure passes each message to MoreButtonMessage. MoreButtonMessage adds a focus
 * frame and keyboard routing, then falls through to the standard button class procedure. The width
 * and gap helpers feed the horizontal dialog base unit to MoreButtonWidth and MoreButtonGap.
 * MoveChild and IsMoreButtonShown let the row place the button and test the button's own visible
 * flag.
 */
#include "handheld/text/MoreButton.h"

#include "handheld/text/CardRowLayout.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace {

constexpr int kMoreButtonId = 1040;

// Takes the procedure from the window class rather than from a saved pointer, because the window
// itself now carries the row's procedure.
LRESULT CallButtonClass(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  // The procedure this one replaced is the button class's own.
  const auto standard = reinterpret_cast<WNDPROC>(GetClassLongPtrW(button, GCLP_WNDPROC));
  return CallWindowProcW(standard, button, message, wParam, lParam);
}

// Draws a two-pixel rectangle one pixel inside the client area in the window-text colour. With
// askColour set, the parent's WM_CTLCOLORBTN handler first gets the context.
void DrawFocusFrame(HWND button, bool askColour) {
  win32::ScopedWindowDC dc(button);
  if (askColour) {
    SendMessageW(GetParent(button), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.Get()),
                 reinterpret_cast<LPARAM>(button));
  }
  RECT r;
  GetClientRect(button, &r);
  // Five points close the outline: the last repeats the first.
  const POINT points[5] = {{r.left + 1, r.top + 1},
                           {r.right - 1, r.top + 1},
                           {r.right - 1, r.bottom - 1},
                           {r.left + 1, r.bottom - 1},
                           {r.left + 1, r.top + 1}};
  win32::ScopedPen pen(CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWTEXT)));
  win32::ScopedSelect select(dc.Get(), pen.Get());
  Polyline(dc.Get(), points, 5);
}

}  // namespace

// The width uses the device's dialog base units, while the gap uses the system's.
int MoreButtonWidthForScreen() { return MoreButtonWidth(LOWORD(pocketpc::DeviceDialogBaseUnits())); }

int MoreButtonGapForScreen() { return MoreButtonGap(LOWORD(GetDialogBaseUnits())); }

HWND CreateMoreButton(HWND row, HINSTANCE instance, bool tabStop, WNDPROC procedure) {
  const DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | (tabStop ? WS_TABSTOP : 0);
  // The button starts at 1 x 1 at the origin, so the caller must move it to its real box.
  HWND button = CreateWindowExW(0, L"button", L"...", style, 0, 0, 1, 1, row,
                                reinterpret_cast<HMENU>(INT_PTR{kMoreButtonId}), instance, nullptr);
  if (!button) return nullptr;
  // Hidden even though it was created with WS_VISIBLE, then subclassed so every later message goes
  // through `procedure`.
  ShowWindow(button, SW_HIDE);
  SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  return button;
}

LRESULT MoreButtonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam, bool askColour) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The frame follows the focus: repaint once the button knows its new state.
      const LRESULT result = CallButtonClass(button, message, wParam, lParam);
      InvalidateRect(button, nullptr, FALSE);
      UpdateWindow(button);
      return result;
    }
    case WM_PAINT:
      // Without focus the class paints alone. With focus the class paints first and the frame is
      // drawn on top of it.
      if (GetFocus() != button) break;
      CallButtonClass(button, message, wParam, lParam);
      DrawFocusFrame(button, askColour);
      return 0;
    case WM_KEYDOWN:
      // Tab and the up and down arrows go to the row to handle. Return clicks the button.
      if (wParam == VK_TAB || wParam == VK_UP || wParam == VK_DOWN) {
        SendMessageW(GetParent(button), WM_KEYDOWN, wParam, lParam);
        return 0;
      }
      if (wParam == VK_RETURN) {
        SendMessageW(button, BM_CLICK, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return CallButtonClass(button, message, wParam, lParam);
}

void MoveChild(HWND child, int x, int y, int width, int height) {
  if (!child) return;
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  // The box is compared in the parent's client coordinates, and an unchanged box skips MoveWindow
  // and its repaint.
  if (r.left == x && r.top == y && r.right - r.left == width && r.bottom - r.top == height) return;
  MoveWindow(child, x, y, width, height, TRUE);
}

bool IsMoreButtonShown(HWND button) {
  // Reads the WS_VISIBLE style bit itself rather than calling IsWindowVisible, so a hidden parent
  // does not make this false.
  return button && (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0;
}
