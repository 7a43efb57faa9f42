/*
 * Shows one bitmap resource in a window. SetBitmap loads the bitmap and its size and marks the
 * layout stale. OnSize and DrawPicture call LayoutPicture, which asks PlacePicture where the
 * bitmap goes in the client area. DrawPicture then stretches the bitmap there through a memory DC.
 * When a background brush is given, OnEraseBkgnd fills the client area with it before the picture
 * is painted.
 */
#include "handheld/ink/BMPWindow.h"

#include "platform/pocketpc/DebugOutput.h"

CBMPWindow::CBMPWindow(HBRUSH background) : m_background(background) {}

CBMPWindow::CBMPWindow(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                       LPCWSTR className, HBRUSH background)
    : CBMPWindow(background) {
  CreatePictureWindow(x, y, width, height, parent, instance, style, className, background);
}

CBMPWindow::~CBMPWindow() { pocketpc::DebugOutput(L"~CBMPWindow()\n"); }

HWND CBMPWindow::CreatePictureWindow(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                     DWORD style, LPCWSTR className, HBRUSH background) {
  // Kept for OnEraseBkgnd; only a window with a brush passes it to Create.
  m_background = background;
  if (background) return Create(x, y, width, height, parent, instance, style, className, nullptr, background);
  return Create(x, y, width, height, parent, instance, style, className);
}

SIZE CBMPWindow::ClientSize() const {
  RECT client = {0, 0, 0, 0};
  // Before the window exists the size is 0 by 0.
  if (m_hwnd) GetClientRect(m_hwnd, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

void CBMPWindow::SetBitmap(WORD number) {
  // The same number keeps both the bitmap and its layout.
  if (number == m_number) return;
  m_bitmap.Reset(LoadBitmapW(m_instance, MAKEINTRESOURCEW(number)));
  m_info = BITMAP{};
  // The bitmap counts as loaded only when GetObjectW fills the whole BITMAP, because layout and
  // drawing need its width and height.
  if (m_bitmap && GetObjectW(m_bitmap.Get(), sizeof m_info, &m_info) == int(sizeof m_info)) {
    m_number = number;
  } else {
    // A number without a bitmap shows nothing; asking for it again retries.
    m_bitmap.Reset();
    m_number = 0;
  }
  // This runs on failure too: LayoutPicture then returns early and DrawPicture draws nothing.
  m_layoutNeeded = TRUE;
}

void CBMPWindow::LayoutPicture() {
  // This is cleared first, so a window without a bitmap or a handle is not laid out again on every
  // paint; m_place keeps its old value.
  m_layoutNeeded = FALSE;
  if (!m_bitmap || !m_hwnd) return;
  const SIZE size = ClientSize();
  m_place = PlacePicture(size.cx, size.cy, m_info.bmWidth, m_info.bmHeight);
}

void CBMPWindow::DrawPicture(HDC dc) {
  // Layout waits for the first paint after a change. LayoutPicture is virtual, so CBMPTextWindow
  // also places its text here.
  if (m_layoutNeeded) LayoutPicture();
  if (!m_bitmap) return;
  win32::ScopedMemoryDC memory(dc);
  win32::ScopedSelect select(memory.Get(), m_bitmap.Get());
  // The whole bitmap goes into the placement's rectangle: at scale 2 a 176 by 180 bitmap fills 352
  // by 360.
  StretchBlt(dc, m_place.x, m_place.y, m_place.width, m_place.height, memory.Get(), 0, 0, m_info.bmWidth,
             m_info.bmHeight, SRCCOPY);
}

void CBMPWindow::OnPaint(HDC dc) { DrawPicture(dc); }

BOOL CBMPWindow::OnEraseBkgnd(HDC dc) {
  // Without a brush nothing is filled and FALSE is returned.
  if (!m_background) return FALSE;
  const SIZE size = ClientSize();
  const RECT client = {0, 0, size.cx, size.cy};
  FillRect(dc, &client, m_background);
  return TRUE;
}

void CBMPWindow::OnSize(int left, int top, int right, int bottom) {
  CBaseWindow::OnSize(left, top, right, bottom);
  // The placement is redone at once for the new client size.
  m_layoutNeeded = TRUE;
  LayoutPicture();
}
