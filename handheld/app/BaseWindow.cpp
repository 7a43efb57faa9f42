/*
 * Connects Win32 windows to CBaseWindow objects. Create registers the class and passes the object
 * as the creation parameter; BaseWindowProc hands it to OnCreate on WM_CREATE, and Attach then
 * stores it in the window's user-data word for every later message. BaseWindowProc sends each
 * message listed in HasHandler, plus the application range, to Dispatch, which unpacks the
 * parameters, calls the matching virtual handler and turns its answer into the message's return
 * value. Messages that arrive while no object is attached get fixed answers or the default
 * procedure. WM_NCDESTROY and the destructor each clear the link, whichever comes first.
 */
#include "handheld/app/BaseWindow.h"

#include <algorithm>
#include <string>

#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceScreen.h"

using pocketpc::DebugOutput;

namespace {

// The system's text for an error code, at most 1000 characters.
std::wstring SystemErrorText(DWORD error) {
  // FormatMessageW returns the characters written without the terminator, or 0 on failure, so an
  // unknown code gives an empty string.
  wchar_t text[1000] = L"";
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                           static_cast<DWORD>(std::size(text)), nullptr);
  return std::wstring(text, n);
}

void TraceFailure(const wchar_t* what, LPCWSTR className, DWORD error) {
  // A null class name is printed as nothing, so failures of unnamed classes still trace.
  DebugOutput(std::wstring(what) + (className ? className : L"") + L":" + SystemErrorText(error));
}

// 0x8000 to 0xBFFF is the WM_APP range; Dispatch sends those messages to OnUserMessage.
bool IsApplicationMessage(UINT message) { return message >= 0x8000 && message <= 0xBFFF; }

// Messages that have a handler slot; without an object they get the
// default processing, apart from the few answered directly.
bool HasHandler(UINT message) {
  switch (message) {
    case WM_ACTIVATE: case WM_SHOWWINDOW: case WM_PAINT: case WM_ERASEBKGND: case WM_SIZE: case WM_MOVE:
    case WM_WINDOWPOSCHANGED: case WM_KEYDOWN: case WM_KEYUP: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_MOUSEMOVE: case WM_COMMAND: case WM_DESTROY: case WM_HELP: case WM_VSCROLL: case WM_SETFOCUS:
    case WM_KILLFOCUS: case WM_GETDLGCODE: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT:
    case WM_DRAWITEM:
      return true;
    default:
      return IsApplicationMessage(message);
  }
}

// Answers a listed message when no object is attached, as before Attach runs during creation or
// after the destructor cleared the link: show and button messages count as processed (0), key
// messages as not processed (1), and the rest get the default procedure.
LRESULT WithoutObject(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
      return 0;
    case WM_KEYDOWN: case WM_KEYUP:
      return 1;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// Unsigned halves, used for the client width and height of WM_SIZE.
int LowWord(LPARAM value) { return static_cast<int>(LOWORD(value)); }
int HighWord(LPARAM value) { return static_cast<int>(HIWORD(value)); }

// Stylus positions are signed: a window that holds the capture is told of a
// stylus beyond its left or top edge with negative coordinates.
int StylusX(LPARAM value) { return static_cast<short>(LOWORD(value)); }
// Example: a stylus 10 pixels left of the edge arrives as low word 0xFFF6, which the short cast
// turns into -10 instead of 65526.
int StylusY(LPARAM value) { return static_cast<short>(HIWORD(value)); }

// Slots 7, 21 to 24: handled (nonzero) answers 0, else the default result.
LRESULT HandledOrDefault(LRESULT handled, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return handled ? 0 : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT BrushOrDefault(HBRUSH brush, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A non-null brush is itself the result, which the control then uses for its background; null
  // lets the default procedure pick the colours.
  return brush ? reinterpret_cast<LRESULT>(brush) : DefWindowProcW(hwnd, message, wParam, lParam);
}

// Maps each handler's answer to the return value Windows expects for that message.
LRESULT Dispatch(CBaseWindow* window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      return HandledOrDefault(window->OnActivate(hwnd, wParam, lParam), hwnd, message, wParam, lParam);
    case WM_SHOWWINDOW:
      if (wParam) window->OnShow(); else window->OnHide();
      return 0;
    case WM_PAINT: {
      {
        // The inner scope ends the paint object before ValidateRect, which then marks the whole
        // client area valid so no further WM_PAINT follows for anything the handler left undrawn.
        win32::ScopedPaint paint(hwnd);
        window->OnPaint(paint.Get());
      }
      ValidateRect(hwnd, nullptr);
      return 0;
    }
    case WM_ERASEBKGND:
      // TRUE means the handler erased the background itself; FALSE lets the default procedure
      // erase it with the class brush given to Create.
      return window->OnEraseBkgnd(reinterpret_cast<HDC>(wParam)) ? 1 : DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SIZE: {
      const RECT& r = window->GetRect();
      // WM_SIZE carries only the new client width and height, so the stored left and top are kept:
      // with m_rect at (5, 5) and lParam giving 200 by 100, OnSize gets (5, 5, 205, 105).
      window->OnSize(r.left, r.top, r.left + LowWord(lParam), r.top + HighWord(lParam));
      return 0;
    }
    case WM_MOVE: {
      const RECT& r = window->GetRect();
      // Positions are signed and the stored width and height are kept: an m_rect of 100 by 50
      // moved to (-10, 20) gives OnSize(-10, 20, 90, 70).
      int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
      window->OnSize(x, y, x + (r.right - r.left), y + (r.bottom - r.top));
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // Neither moved nor resized leaves nothing for OnSize; the default procedure still gets the
      // message.
      if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
        return DefWindowProcW(hwnd, message, wParam, lParam);
      RECT client{};
      GetClientRect(hwnd, &client);
      // Handling the message here skips the default procedure, which would otherwise send WM_SIZE
      // and WM_MOVE; OnSize gets the client rectangle, whose left and top are 0.
      window->OnSize(client.left, client.top, client.right, client.bottom);
      return 0;
    }
    case WM_KEYDOWN:
      // A handler returning TRUE makes the window answer 0, the processed value for key messages;
      // FALSE answers 1 without default processing.
      return window->OnKeyDown(wParam, lParam) ? 0 : 1;
    case WM_KEYUP:
      return window->OnKeyUp(wParam, lParam) ? 0 : 1;
    case WM_LBUTTONDOWN:
      window->OnLButtonDown(wParam, StylusX(lParam), StylusY(lParam));
      return 0;
    case WM_LBUTTONUP:
      window->OnLButtonUp(wParam, StylusX(lParam), StylusY(lParam));
      return 0;
    case WM_MOUSEMOVE:
      window->OnMouseMove(wParam, StylusX(lParam), StylusY(lParam));
      return 0;
    case WM_COMMAND:
      window->OnCommand(wParam, lParam);
      return 0;
    case WM_DESTROY:
      window->OnDestroy();
      return 0;
    case WM_HELP:
      window->OnHelp();
      return 0;
    case WM_VSCROLL:
      // The scroll position is the signed high word of wParam.
      return HandledOrDefault(window->OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam))), hwnd,
                              message, wParam, lParam);
    case WM_SETFOCUS:
      return HandledOrDefault(window->OnSetFocus(), hwnd, message, wParam, lParam);
    case WM_KILLFOCUS:
      return HandledOrDefault(window->OnKillFocus(), hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
      // The handler's value is returned as the dialog code; the base answers 0.
      return window->OnGetDlgCode();
    case WM_CTLCOLORSTATIC:
      return BrushOrDefault(window->OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)),
                            hwnd, message, wParam, lParam);
    case WM_CTLCOLORBTN:
      return BrushOrDefault(window->OnCtlColorBtn(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)),
                            hwnd, message, wParam, lParam);
    case WM_CTLCOLOREDIT:
      return BrushOrDefault(window->OnCtlColorEdit(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)),
                            hwnd, message, wParam, lParam);
    case WM_DRAWITEM:
      // TRUE answers 1, telling the owner the item was drawn.
      return window->OnDrawItem(static_cast<UINT>(wParam), reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))
                 ? 1
                 : DefWindowProcW(hwnd, message, wParam, lParam);
    default:
      if (IsApplicationMessage(message))
        return HandledOrDefault(window->OnUserMessage(message, wParam, lParam), hwnd, message, wParam, lParam);
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void FillBand(HDC dc, int left, int top, int right, int bottom, int colorIndex) {
  RECT band = {left, top, right, bottom};
  FillRect(dc, &band, GetSysColorBrush(colorIndex));
}

// One ring of width bx, by inside `r`: top and left first, then bottom and
// right, which own the two corners they share with the others.
void DrawRing(HDC dc, const RECT& r, int bx, int by, int topLeftColor, int bottomRightColor) {
  // Bottom and right bands are painted last over the full width and height, so they take the
  // top-right and bottom-left corners: for r from 0 to 10 with bx = by = 1, pixel (9, 0) ends in
  // bottomRightColor.
  FillBand(dc, r.left, r.top, r.right, r.top + by, topLeftColor);
  FillBand(dc, r.left, r.top, r.left + bx, r.bottom, topLeftColor);
  FillBand(dc, r.left, r.bottom - by, r.right, r.bottom, bottomRightColor);
  FillBand(dc, r.right - bx, r.top, r.right, r.bottom, bottomRightColor);
}

}  // namespace

LRESULT CALLBACK BaseWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DebugOutput(L"BaseWindowProc:\t");
  if (message == WM_CREATE) {
    // The user-data word is not set yet: the object comes with the creation.
    const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // lpCreateParams is the object Create passed to CreateWindowExW; a window made with this
    // procedure but no parameter gets no OnCreate call.
    CBaseWindow* window = static_cast<CBaseWindow*>(create->lpCreateParams);
    if (window) window->OnCreate(hwnd);
    // Returning 0 lets the creation go on whatever OnCreate answered.
    return 0;
  }
  CBaseWindow* window = CBaseWindow::FromHandle(hwnd);
  // WM_NCDESTROY is the last message a window gets; after the link is cleared it goes to the
  // default procedure, since it has no slot.
  if (message == WM_NCDESTROY && window) window->Detach(hwnd);
  // An unlisted message goes to the default procedure even when an object is attached.
  if (!HasHandler(message)) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (!window) return WithoutObject(hwnd, message, wParam, lParam);
  return Dispatch(window, hwnd, message, wParam, lParam);
}

void Draw3DEdge(HDC dc, const RECT& rect, BOOL sunken, BOOL frame) {
  // Each ring is at least one pixel wide even if the metric reports 0.
  const int bx = std::max(1, pocketpc::SystemMetric(SM_CXBORDER));
  const int by = std::max(1, pocketpc::SystemMetric(SM_CYBORDER));
  const RECT inner = {rect.left + bx, rect.top + by, rect.right - bx, rect.bottom - by};
  // Sunken puts shadow above and left and highlight below and right on the outer ring, with dark
  // shadow and light on the inner ring; raised uses light and dark shadow outside, highlight and
  // shadow inside.
  if (sunken) {
    DrawRing(dc, rect, bx, by, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    DrawRing(dc, inner, bx, by, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  } else {
    DrawRing(dc, rect, bx, by, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    DrawRing(dc, inner, bx, by, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  }
  if (frame) DrawRing(dc, rect, bx, by, COLOR_WINDOWTEXT, COLOR_WINDOWTEXT);
}

CBaseWindow::CBaseWindow() = default;

CBaseWindow::~CBaseWindow() {
  // Clears the user-data word only while the window exists and still points at this object, so a
  // window attached to another object keeps that link; after WM_NCDESTROY, m_hwnd is already null.
  if (m_hwnd && IsWindow(m_hwnd) && FromHandle(m_hwnd) == this) SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
}

HWND CBaseWindow::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                         LPCWSTR className, WNDPROC windowProc) {
  // Fills in a white background and no extended style for the full form.
  return Create(x, y, width, height, parent, instance, style, className, windowProc,
                static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 0);
}

HWND CBaseWindow::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                         LPCWSTR className, WNDPROC windowProc, HBRUSH background) {
  return Create(x, y, width, height, parent, instance, style, className, windowProc, background, 0);
}

HWND CBaseWindow::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                         LPCWSTR className, WNDPROC windowProc, HBRUSH background, DWORD extendedStyle) {
  WNDCLASSW wc{};
  // CS_HREDRAW and CS_VREDRAW repaint the whole window on every width or height change.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  // A null procedure picks BaseWindowProc.
  wc.lpfnWndProc = windowProc ? windowProc : BaseWindowProc;
  wc.hInstance = instance;
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  // A second window of a class finds it registered; creation still works.
  if (!RegisterClassW(&wc)) TraceFailure(L"Unable to register window class ", className, GetLastError());

  m_parent = parent;
  m_instance = instance;
  // m_rect holds the requested size until OnCreate replaces it with the client rectangle during
  // CreateWindowExW.
  m_rect = RECT{0, 0, width, height};
  m_visible = TRUE;
  m_border = TRUE;
  m_reserved = 0;

  // The window title is the class name, and `this` travels as the creation parameter to WM_CREATE;
  // until Attach below, other messages sent during creation find no object.
  HWND hwnd = CreateWindowExW(extendedStyle, className, className, style, x, y, width, height, parent, nullptr,
                              instance, this);
  if (!hwnd) {
    TraceFailure(L"Unable to create window ", className, GetLastError());
    return nullptr;
  }
  m_hwnd = hwnd;
  // From here FromHandle finds this object, so the WM_SHOWWINDOW sent by ShowWindow reaches
  // OnShow.
  Attach(hwnd);
  // The four bevel brushes are made only after a successful creation and are released in
  // OnDestroy.
  m_shadowBrush.Reset(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
  m_highlightBrush.Reset(CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
  m_darkShadowBrush.Reset(CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW)));
  m_lightBrush.Reset(CreateSolidBrush(GetSysColor(COLOR_3DLIGHT)));
  // Shown whatever `style` says, matching m_visible set above.
  ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

HWND CBaseWindow::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                         LPCWSTR className) {
  // A null procedure leads to BaseWindowProc with the white background.
  return Create(x, y, width, height, parent, instance, style, className, static_cast<WNDPROC>(nullptr));
}

void CBaseWindow::DrawBorder(HDC dc, BOOL frame) {
  RECT client{};
  GetClientRect(m_hwnd, &client);
  // When focused, the window gets a two-pixel solid frame in the window-text colour along the
  // client edge instead of the bevel.
  if (m_hwnd && GetFocus() == m_hwnd) {
    // Declared in this order, the selection object is destroyed before the pen.
    win32::ScopedPen pen(CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWTEXT)));
    win32::ScopedSelect select(dc, pen.Get());
    // The fifth point repeats the first to close the frame.
    const POINT corners[] = {{1, 1}, {client.right - 2, 1}, {client.right - 2, client.bottom - 2},
                             {1, client.bottom - 2}, {1, 1}};
    Polyline(dc, corners, static_cast<int>(std::size(corners)));
    return;
  }
  // When unfocused, the window gets a sunken bevel over the whole client area.
  Draw3DEdge(dc, RECT{0, 0, client.right, client.bottom}, TRUE, frame);
}

void CBaseWindow::Redraw() {
  // Uses the stored size, not the position, since InvalidateRect takes client coordinates; TRUE
  // has the background erased, and UpdateWindow paints at once instead of waiting for the queue.
  RECT area = {0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
  InvalidateRect(m_hwnd, &area, TRUE);
  UpdateWindow(m_hwnd);
}

LRESULT CBaseWindow::OnCreate(HWND hwnd) {
  // Replaces the requested size stored by Create with the real client rectangle; BaseWindowProc
  // ignores the return value.
  GetClientRect(hwnd, &m_rect);
  return 0;
}

LRESULT CBaseWindow::OnActivate(HWND, WPARAM, LPARAM) { return 0; }
void CBaseWindow::OnShow() {}
void CBaseWindow::OnHide() {}

void CBaseWindow::OnPaint(HDC dc) {
  // Create sets m_border TRUE, so windows get the border until SetBorder(FALSE).
  if (m_border) DrawBorder(dc, FALSE);
}

BOOL CBaseWindow::OnEraseBkgnd(HDC) { return FALSE; }

void CBaseWindow::OnSize(int left, int top, int right, int bottom) {
  wchar_t text[256] = L"";
  // Window text is read only for the trace, truncated to 255 characters.
  if (m_hwnd) GetWindowTextW(m_hwnd, text, static_cast<int>(std::size(text)));
  DebugOutput(std::wstring(L"CBaseWindow::OnSize\t") + text + L"\n");
  // Stores the rectangle as Dispatch derived it from WM_SIZE, WM_MOVE or WM_WINDOWPOSCHANGED.
  m_rect = RECT{left, top, right, bottom};
}

// FALSE makes Dispatch answer 1, unprocessed.
BOOL CBaseWindow::OnKeyDown(WPARAM, LPARAM) { return FALSE; }
BOOL CBaseWindow::OnKeyUp(WPARAM, LPARAM) { return FALSE; }
void CBaseWindow::OnLButtonDown(WPARAM, int, int) {}
void CBaseWindow::OnLButtonUp(WPARAM, int, int) {}
void CBaseWindow::OnMouseMove(WPARAM, int, int) {}
void CBaseWindow::OnCommand(WPARAM, LPARAM) {}

// WM_DESTROY comes before WM_NCDESTROY, so the object is still attached here and the brushes are
// released while the window still exists.
void CBaseWindow::OnDestroy() {
  DebugOutput(L"CBaseWindow::OnDestroy()\n");
  m_shadowBrush.Reset();
  m_highlightBrush.Reset();
  m_darkShadowBrush.Reset();
  m_lightBrush.Reset();
}

void CBaseWindow::OnHelp() {}
// Returning FALSE from these sends the message on to the default procedure.
BOOL CBaseWindow::OnVScroll(int, int) { return FALSE; }
BOOL CBaseWindow::OnSetFocus() { return FALSE; }
BOOL CBaseWindow::OnKillFocus() { return FALSE; }
// 0 counts as not handled, so application messages get the default result.
LRESULT CBaseWindow::OnUserMessage(UINT, WPARAM, LPARAM) { return 0; }
LRESULT CBaseWindow::OnGetDlgCode() { return 0; }
// A null brush leaves the control's colours to the default procedure.
HBRUSH CBaseWindow::OnCtlColorStatic(HDC, HWND) { return nullptr; }
HBRUSH CBaseWindow::OnCtlColorBtn(HDC, HWND) { return nullptr; }
HBRUSH CBaseWindow::OnCtlColorEdit(HDC, HWND) { return nullptr; }
BOOL CBaseWindow::OnDrawItem(UINT, const DRAWITEMSTRUCT*) { return FALSE; }
HINSTANCE CBaseWindow::GetInstance() { return m_instance; }

// Stores the object in the user-data word that FromHandle and BaseWindowProc read.
void CBaseWindow::Attach(HWND hwnd) { SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this)); }

CBaseWindow* CBaseWindow::FromHandle(HWND hwnd) {
  // Null before Attach and after Detach or the destructor.
  return reinterpret_cast<CBaseWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void CBaseWindow::Detach(HWND hwnd) {
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  // Clearing m_hwnd makes the destructor skip its unlink.
  if (m_hwnd == hwnd) m_hwnd = nullptr;
}

void CBaseWindow::Show(BOOL show) {
  ShowWindow(m_hwnd, show ? SW_SHOW : SW_HIDE);
  // m_visible records the request, not the result of ShowWindow.
  m_visible = show ? TRUE : FALSE;
}

void CBaseWindow::SetRect(const RECT& rect) {
  m_rect = rect;
  // m_rect is set first, but the move sends WM_WINDOWPOSCHANGED, whose OnSize replaces it with the
  // client rectangle; FALSE skips repainting.
  MoveWindow(m_hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

// Unlike SetRect, m_rect changes only through the handlers, and TRUE repaints.
void CBaseWindow::Move(int x, int y, int width, int height) { MoveWindow(m_hwnd, x, y, width, height, TRUE); }
