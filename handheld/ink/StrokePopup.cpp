/*
 * Shows a character's strokes in a short-lived modal dialog. ShowStrokePopup passes the request as
 * the dialog's init parameter, and the whole drawing runs inside WM_INITDIALOG before the handler
 * returns. RunPopup makes a bordered child box and places the dialog under the owner's top edge.
 * It then reads one record from the request's open file, either a large multi-stroke record or a
 * packed trail, and animates it. Finally it destroys the box, closes the file and ends the dialog.
 */
#include "handheld/ink/StrokePopup.h"

#include <memory>

#include "handheld/app/BaseWindow.h"
#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/StrokeAnimation.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace {

constexpr int kBox = kStrokePopupSize - 2 * kStrokePopupMargin;  // 48
constexpr int kLargeGrid = 24;
constexpr int kSmallGrid = 16;
constexpr int kStrokePauseSteps = 15;

void PlacePopup(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  RECT area;
  if (owner) {
    GetWindowRect(owner, &area);
  } else {
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  // The popup is centred on the owner: a 240-wide owner at left 0 puts the 58-wide popup at x =
  // 91.
  const int x = area.left + (area.right - area.left - kStrokePopupSize) / 2;
  const int y = area.top + kStrokePopupDrop;
  SetWindowPos(dialog, nullptr, x, y, kStrokePopupSize, kStrokePopupSize, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(dialog, SW_SHOW);
}

void DrawRecord(HWND box, StrokePopupRequest& request) {
  RECT visible;
  GetClientRect(box, &visible);
  // Leaves a two-pixel band inside each side of the client area.
  InflateRect(&visible, -2, -2);
  CStrokeCanvas canvas(box, visible, request.pacer ? *request.pacer : DefaultAnimationPacer());
  if (request.large) {
    CCharStrokes strokes;
    strokes.Read(*request.data, false);  // a short record draws the strokes read whole
    request.data->Close();
    // Cells are 48 / 24 = 2 pixels here; the trail branch uses 48 / 16 = 3.
    const int cell = kBox / kLargeGrid;
    // With a step of 20 ms, the pause between strokes is 20 * 15 = 300 ms.
    DrawStrokesInGrid(canvas, strokes, kStrokePopupMargin, kStrokePopupMargin, cell, cell, request.step,
                      request.step * kStrokePauseSteps, PointWait::kBefore);
  } else {
    CStrokePath trail;
    trail.Read(*request.data, true);
    request.data->Close();
    DrawTrailInGrid(canvas, trail, kStrokePopupMargin, kStrokePopupMargin, kBox / kSmallGrid, request.step);
  }
}

void RunPopup(HWND dialog, StrokePopupRequest& request) {
  auto box = std::make_unique<CBaseWindow>();
  box->Create(0, 0, kStrokePopupSize, kStrokePopupSize, dialog, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)), WS_CHILD | WS_TABSTOP,
              kStrokeWinClass);
  box->SetBorder(TRUE);
  PlacePopup(dialog);
  if (box->GetHwnd()) {
    // Its first paint now, so that the steps' paint cycles erase only their own cells.
    UpdateWindow(box->GetHwnd());
    {
      win32::ScopedWindowDC dc(box->GetHwnd());
      box->DrawBorder(dc.Get(), TRUE);
    }
    if (request.data && request.data->IsOpen()) DrawRecord(box->GetHwnd(), request);
    DestroyWindow(box->GetHwnd());
  }
  if (request.data) request.data->Close();
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK StrokeWinDlgProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  // Every message returns FALSE. Only the init message does any work, and the popup has already
  // ended by the time it returns.
  if (message != WM_INITDIALOG) return FALSE;
  RunPopup(dialog, *reinterpret_cast<StrokePopupRequest*>(lParam));
  return FALSE;
}

void ShowStrokePopup(HINSTANCE instance, HWND owner, StrokePopupRequest& request) {
  pocketpc::DeviceDialogBox(instance, IDD_STROKE_POPUP, owner, StrokeWinDlgProc,
                  reinterpret_cast<LPARAM>(&request));
}
