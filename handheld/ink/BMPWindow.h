#pragma once
// CBMPWindow: a child window that shows one bitmap resource, enlarged by the
// greatest whole factor that fits and centred. CBMPTextWindow (BMPTextWindow.h)
// adds a line of text over it; the main window's picture area is one
// (window class "BmpWindow").

#include <windows.h>

#include "handheld/app/BaseWindow.h"
#include "handheld/ink/PictureLayout.h"
#include "platform/win32/ScopedHandles.h"

class CBMPWindow : public CBaseWindow {
 public:
  static constexpr wchar_t kClassName[] = L"BmpWindow";

  // Creates the window; `background` (not owned) becomes the class
  // background and fills the window behind the picture.
  CBMPWindow(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style, LPCWSTR className,
             HBRUSH background);
  ~CBMPWindow() override;  // slot 31

  virtual HWND CreatePictureWindow(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                   DWORD style, LPCWSTR className, HBRUSH background);  // slot 32
  // Loads bitmap resource `number` from the instance; nothing when it is the
  // one shown. Does not repaint.
  virtual void SetBitmap(WORD number);  // slot 33
  virtual void LayoutPicture();         // slot 34

  WORD GetBitmapNumber() const { return m_number; }
  HBITMAP GetBitmap() const { return m_bitmap.Get(); }
  const PicturePlacement& GetPlacement() const { return m_place; }
  BOOL IsLayoutNeeded() const { return m_layoutNeeded; }

  void OnPaint(HDC dc) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnSize(int left, int top, int right, int bottom) override;

 protected:
  // For derived windows, which create the window themselves.
  explicit CBMPWindow(HBRUSH background);
  SIZE ClientSize() const;
  void DrawPicture(HDC dc);

  win32::ScopedBitmap m_bitmap;
  WORD m_number = 0;
  BITMAP m_info = {};
  HBRUSH m_background = nullptr;
  BOOL m_layoutNeeded = TRUE;
  PicturePlacement m_place;
};
