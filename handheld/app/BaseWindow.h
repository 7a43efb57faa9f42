#pragma once
// The root of every window class of the study program that is not a dialog.
// It registers the class, creates the window, ties the window to its object
// and turns each message into a call of a virtual handler through one shared
// window procedure, BaseWindowProc. Derived classes keep the virtual slots
// below in this order and append their own after them.
//
// Create is overloaded: a derived class that overrides one of its forms
// writes `using CBaseWindow::Create;` to keep the others visible.

#include <windows.h>

#include "platform/win32/ScopedHandles.h"

LRESULT CALLBACK BaseWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Draws a two-pixel bevel inside `rect`: sunken or raised; with `frame` the
// outer ring is painted over in the window-text colour.
void Draw3DEdge(HDC dc, const RECT& rect, BOOL sunken, BOOL frame);

class CBaseWindow {
 public:
  CBaseWindow();
  CBaseWindow(const CBaseWindow&) = delete;
  CBaseWindow& operator=(const CBaseWindow&) = delete;

  // Slots 0 to 3: creation. Slot 2 does the work; the window is shown.
  virtual HWND Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                      LPCWSTR className, WNDPROC windowProc);
  virtual HWND Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                      LPCWSTR className, WNDPROC windowProc, HBRUSH background);
  virtual HWND Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                      LPCWSTR className, WNDPROC windowProc, HBRUSH background, DWORD extendedStyle);
  virtual HWND Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                      LPCWSTR className);
  virtual void DrawBorder(HDC dc, BOOL frame);  // slot 4
  virtual void Redraw();                        // slot 5
  // Slots 6 to 29: the handlers; see BaseWindowProc for what each returns.
  virtual LRESULT OnCreate(HWND hwnd);
  virtual LRESULT OnActivate(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual void OnShow();
  virtual void OnHide();
  virtual void OnPaint(HDC dc);
  virtual BOOL OnEraseBkgnd(HDC dc);
  virtual void OnSize(int left, int top, int right, int bottom);
  virtual BOOL OnKeyDown(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnKeyUp(WPARAM wParam, LPARAM lParam);
  virtual void OnLButtonDown(WPARAM keys, int x, int y);
  virtual void OnLButtonUp(WPARAM keys, int x, int y);
  virtual void OnMouseMove(WPARAM keys, int x, int y);
  virtual void OnCommand(WPARAM wParam, LPARAM lParam);
  virtual void OnDestroy();
  virtual void OnHelp();
  virtual BOOL OnVScroll(int code, int position);
  virtual BOOL OnSetFocus();
  virtual BOOL OnKillFocus();
  virtual LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnGetDlgCode();
  virtual HBRUSH OnCtlColorStatic(HDC dc, HWND control);
  virtual HBRUSH OnCtlColorBtn(HDC dc, HWND control);
  virtual HBRUSH OnCtlColorEdit(HDC dc, HWND control);
  virtual BOOL OnDrawItem(UINT controlId, const DRAWITEMSTRUCT* item);
  virtual HINSTANCE GetInstance();  // slot 30

  // Owners delete objects through base pointers, so the destructor is
  // virtual; it comes after slot 30. A window that outlives its object is
  // detached from it so that no message reaches a deleted object.
  virtual ~CBaseWindow();

  void Attach(HWND hwnd);
  static CBaseWindow* FromHandle(HWND hwnd);
  void Show(BOOL show);
  void SetBorder(BOOL border) { m_border = border; }
  void SetRect(const RECT& rect);
  void Move(int x, int y, int width, int height);

  HWND GetHwnd() const { return m_hwnd; }
  HWND GetParentWindow() const { return m_parent; }
  const RECT& GetRect() const { return m_rect; }
  BOOL IsVisible() const { return m_visible; }
  BOOL HasBorder() const { return m_border; }

 protected:
  HWND m_hwnd = nullptr;
  HWND m_parent = nullptr;
  HINSTANCE m_instance = nullptr;
  RECT m_rect = {0, 0, 0, 0};
  BOOL m_visible = FALSE;
  BOOL m_border = FALSE;
  DWORD m_reserved = 0;
  // Button shadow (16), button highlight (20), 3D dark shadow (21), 3D light (22).
  win32::ScopedBrush m_shadowBrush;
  win32::ScopedBrush m_highlightBrush;
  win32::ScopedBrush m_darkShadowBrush;
  win32::ScopedBrush m_lightBrush;

 private:
  friend LRESULT CALLBACK BaseWindowProc(HWND, UINT, WPARAM, LPARAM);
  // Unlinks `hwnd`, the window being destroyed, which need not be m_hwnd.
  void Detach(HWND hwnd);
};
