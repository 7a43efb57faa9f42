/*
 * Builds the canvas frame. Creation makes the Clear and Undo buttons and the drawing surface as
 * children, and every resize lays them out again from the dialog base height. A button click
 * arrives as WM_COMMAND, runs the surface's Clear or Undo, and then hands focus back to the
 * parent. The frame registers as the surface's listener, relays each point and stroke end to its
 * own listeners, and unregisters in its destructor.
 */
#include "handheld/ink/ClearableDrawArea.h"

#include "handheld/app/Program.h"
#include "handheld/ink/DrawAreaLayout.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DeviceDialog.h"

namespace {

// The button is created at zero size, and LayOut places it. Its control id travels in the HMENU
// slot, which is what OnCommand reads back as LOWORD(wParam).
HWND MakeButton(HWND parent, HINSTANCE instance, int id, UINT textId) {
  const std::wstring text = brushmark::LoadResString(textId);
  return CreateWindowW(L"BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, parent,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

void Place(HWND hwnd, const LayoutRect& r) {
  if (hwnd) MoveWindow(hwnd, r.x, r.y, r.width, r.height, TRUE);
}

}  // namespace

CClearableDrawArea::CClearableDrawArea(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                       HBRUSH surfaceBrush, BOOL buttonsOnTop)
    : surfaceBrush_(surfaceBrush ? surfaceBrush : GetSysColorBrush(COLOR_WINDOW)), buttonsOnTop_(buttonsOnTop) {
  // Clipping its children keeps the frame's erase from wiping the buttons.
  Create(x, y, width, height, parent, instance, WS_CHILD | WS_CLIPCHILDREN, L"ClearableDrawArea", nullptr,
         GetSysColorBrush(COLOR_BTNFACE));
  // The size messages of creation come before the window is attached; lay
  // out the created size now so the canvas works before its owner moves it.
  LayOut();
}

CClearableDrawArea::~CClearableDrawArea() {
  if (surface_) surface_->RemoveListener(this);
}

LRESULT CClearableDrawArea::OnCreate(HWND hwnd) {
  CBaseWindow::OnCreate(hwnd);
  clearButton_ = MakeButton(hwnd, m_instance, kClearId, IDS_CLEAR);
  undoButton_ = MakeButton(hwnd, m_instance, kUndoId, IDS_UNDO);
  buttonFont_.Reset(pocketpc::CreateDeviceSystemFont());
  // The font is sent only when both the button and the font exist; otherwise the button keeps the
  // stock font.
  for (HWND button : {clearButton_, undoButton_})
    if (button && buttonFont_) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.Get()), FALSE);
  // The surface also starts at zero size; LayOut gives it the space left by the buttons.
  surface_ = std::make_unique<CDrawAreaWithText>(0, 0, 0, 0, hwnd, m_instance, surfaceBrush_);
  surface_->AddListener(this);
  return 0;
}

void CClearableDrawArea::Redraw() {
  if (surface_) surface_->Redraw();
}

void CClearableDrawArea::OnPaint(HDC) {}

void CClearableDrawArea::OnSize(int left, int top, int right, int bottom) {
  CBaseWindow::OnSize(left, top, right, bottom);
  LayOut();
}

void CClearableDrawArea::LayOut() {
  RECT client = {0, 0, 0, 0};
  if (m_hwnd) GetClientRect(m_hwnd, &client);
  // HIWORD holds the base height. For a 240x120 frame with base 16, the buttons are 24 high, and
  // below the surface they sit at y 96.
  const int baseHeight = HIWORD(pocketpc::DeviceDialogBaseUnits());
  const ClearableLayout layout = LayoutClearableDrawArea(client.right, client.bottom, baseHeight, buttonsOnTop_);
  Place(clearButton_, layout.clearButton);
  Place(undoButton_, layout.undoButton);
  if (surface_) Place(surface_->GetHwnd(), layout.surface);
}

void CClearableDrawArea::OnCommand(WPARAM wParam, LPARAM) {
  if (surface_) {
    if (LOWORD(wParam) == kClearId) surface_->Clear();
    if (LOWORD(wParam) == kUndoId) surface_->Undo();
  }
  // This runs for any command, not only the two button ids, and also when no surface exists.
  if (m_parent) SetFocus(m_parent);
}

void CClearableDrawArea::OnStrokePoint(CStrokeNotifier*, unsigned keys, int x, int y) {
  NotifyStrokePoint(keys, x, y);
}

void CClearableDrawArea::OnStrokeEnd(CStrokeNotifier*, unsigned keys, int x, int y) { NotifyStrokeEnd(keys, x, y); }
