/*
 * Shows a help document as a scrollable child window. The `HelpPage` object is created on
 * `WM_NCCREATE`, stored in the window's user data and deleted on `WM_NCDESTROY`; every other
 * message goes to `Handle`. `Show` swaps the document and lays it out with `fonts_` at the client
 * width, and `WM_SIZE` lays it out again when that width changes. Keys, scroll-bar requests, the
 * wheel, stylus drags and tapped links all end in `ScrollTo`, which clamps `scroll_`, updates the
 * bar and invalidates. Painting reads `layout_` and `scroll_` and draws through an off-screen
 * bitmap.
 */
#include "platform/pocketpc/HelpPage.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/pocketpc/DeviceScreen.h"
#include "platform/win32/ScopedHandles.h"

namespace pocketpc {

namespace {

constexpr wchar_t kPageClass[] = L"PocketPCHelpPage";
constexpr COLORREF kLinkColour = RGB(0, 0, 204);
constexpr COLORREF kHeadingColour = RGB(0, 40, 110);

// A link's colour wins over its font role. Body and code text use the system window-text colour,
// and every other role uses the heading colour.
COLORREF RunColour(const helpfile::LaidRun& run) {
  if (!run.link.empty()) return kLinkColour;
  return helpfile::RoleOf(run.font) == helpfile::FontRole::kBody ||
                 helpfile::RoleOf(run.font) == helpfile::FontRole::kCode
             ? GetSysColor(COLOR_WINDOWTEXT)
             : kHeadingColour;
}

}  // namespace

// The fonts take the screen scale, so the layout measures in device pixels.
HelpPage::HelpPage(HWND hwnd) : hwnd_(hwnd), fonts_(ScreenScale()) {}

HWND HelpPage::Create(HWND parent, HINSTANCE instance, int id) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPageClass;
  // The call's result is ignored. Only the first call registers the class, and `CreateWindowExW`
  // finds it either way.
  RegisterClassW(&wc);  // already registered after the first page
  // The window starts at zero size; the viewer's layout moves it into place.
  return CreateWindowExW(0, kPageClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

HelpPage* HelpPage::From(HWND hwnd) {
  wchar_t name[32] = L"";
  // The class-name check means another window's user data is never read as a page.
  if (!hwnd || !GetClassNameW(hwnd, name, 32) || lstrcmpW(name, kPageClass) != 0) return nullptr;
  return reinterpret_cast<HelpPage*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK HelpPage::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that come before `WM_NCCREATE` find no object and go to `DefWindowProcW` below.
  if (message == WM_NCCREATE) SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new HelpPage(hwnd)));
  auto* page = reinterpret_cast<HelpPage*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!page) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The user data is cleared before the delete, so any later message falls through to
    // `DefWindowProcW`.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    delete page;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return page->Handle(message, wParam, lParam);
}

LRESULT HelpPage::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // The position is computed for every message but only the mouse cases use it. It is signed, so
  // points left of or above the window stay negative while the mouse is captured.
  const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_SIZE:
      // Only a width change needs a new layout; a height change only alters the scroll range.
      // `ScrollTo` clamps the old position: a 1000-pixel page in a 300-pixel window allows 700,
      // and a 400-pixel window cuts 700 to 600.
      if (!layout_ || layout_->Width() != LOWORD(lParam)) LayOut();
      // `ScrollTo` returns early when the position is unchanged, so the bar and the repaint are
      // updated explicitly after it.
      ScrollTo(scroll_);
      UpdateScrollBar();
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the page paints every pixel
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_KEYDOWN:
      if (OnKey(wParam)) return 0;
      break;
    case WM_GETDLGCODE:
      // The page keeps the arrow keys instead of letting dialog navigation take them.
      return DLGC_WANTARROWS;
    case WM_VSCROLL:
      OnScrollBar(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // One notch (`WHEEL_DELTA`) scrolls three line steps, and a positive delta scrolls up. With
      // a delta of 120 and a line step of 16, `scroll_` drops by 48.
      if (layout_) ScrollTo(scroll_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * layout_->LineStep() / WHEEL_DELTA);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(at);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(at);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(at);
      return 0;
    case WM_CAPTURECHANGED:
      // A lost capture ends the drag, so a later button-up is ignored because `drag_.down` is
      // false.
      drag_ = Drag();
      return 0;
    case WM_SETCURSOR: {
      POINT cursor{};
      GetCursorPos(&cursor);
      ScreenToClient(hwnd_, &cursor);
      // The cursor is read with `GetCursorPos` because `lParam` here holds the hit-test code, not
      // coordinates.
      if (LOWORD(lParam) == HTCLIENT && LinkAt(cursor)) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool HelpPage::Show(helpfile::HelpDocument document) {
  // Before the first layout the document is always shown, even one equal to the default.
  if (layout_ && document == document_) return false;
  layout_.reset();  // it refers to the document that goes now
  document_ = std::move(document);
  SetWindowTextW(hwnd_, document_.PlainText().c_str());
  LayOut();
  // The position is set directly because the new page starts at its top whatever the old position
  // was.
  scroll_ = 0;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, FALSE);
  return true;
}

void HelpPage::LayOut() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // Before the first `WM_SIZE` the width can be 0; the resize then lays the page out again.
  layout_ = std::make_unique<helpfile::HelpLayout>(document_, fonts_, client.right);
}

int HelpPage::ClientHeight() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return client.bottom;
}

// The largest position is 0 when there is no layout or the page fits in the window.
int HelpPage::LargestScroll() const { return layout_ ? std::max(0, layout_->Height() - ClientHeight()) : 0; }

void HelpPage::ScrollTo(int y) {
  // Clamping makes Up at the top or Down at the end no-ops without a repaint.
  y = std::clamp(y, 0, LargestScroll());
  if (y == scroll_) return;
  scroll_ = y;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The bar stays even when the page fits, so that the width to wrap to does
// not change with the length of the page.
void HelpPage::UpdateScrollBar() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  // The range is inclusive. With 0 to Height−1 and a page of `ClientHeight`, the bar's largest
  // position is Height−ClientHeight, which equals `LargestScroll`.
  info.nMax = layout_ ? std::max(0, layout_->Height() - 1) : 0;
  info.nPage = static_cast<UINT>(ClientHeight());
  info.nPos = scroll_;
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

// Runs are drawn on their baseline, so that Latin and East Asian faces of
// different ascents line up.
void HelpPage::Paint(HDC dc, const RECT& client) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  if (!layout_) return;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_BASELINE);
  const std::vector<helpfile::LaidLine>& lines = layout_->Lines();
  // Lines above `scroll_` are skipped, and the loop stops at the first line whose top lies below
  // the window.
  for (size_t i = layout_->FirstLineBelow(scroll_); i < lines.size() && lines[i].top < scroll_ + client.bottom; ++i) {
    for (const helpfile::LaidRun& run : lines[i].runs) {
      // The font is chosen per run, so East Asian text gets its own face.
      win32::ScopedSelect font(dc, fonts_.Get(run.font, run.text));
      SetTextColor(dc, RunColour(run));
      // The measured advances place every glyph where the layout put it.
      const std::vector<INT> advances = fonts_.Advances(run.font, run.text);
      // The run's top plus its font's ascent, minus the scroll, gives the baseline. For example, a
      // run at 200 with ascent 12 and scroll 150 is drawn at 62.
      ExtTextOutW(dc, run.x, run.y + fonts_.Ascent(run.font) - scroll_, 0, nullptr, run.text.c_str(),
                  static_cast<UINT>(run.text.size()), advances.data());
    }
  }
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
}

// Drawn off screen first, so that a scroll shows no flicker.
void HelpPage::OnPaint() {
  win32::ScopedPaint paint(hwnd_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  win32::ScopedMemoryDC memory(paint.Get());
  // The bitmap is at least 1×1, so a window that has not been sized still gets one.
  win32::ScopedBitmap bitmap(CreateCompatibleBitmap(paint.Get(), std::max<LONG>(client.right, 1),
                                                    std::max<LONG>(client.bottom, 1)));
  if (!memory || !bitmap) {
    // When the memory DC or bitmap cannot be made, the page is drawn straight onto the window,
    // flicker included.
    Paint(paint.Get(), client);
    return;
  }
  win32::ScopedSelect select(memory.Get(), bitmap.Get());
  Paint(memory.Get(), client);
  BitBlt(paint.Get(), 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

bool HelpPage::OnKey(WPARAM key) {
  if (!layout_) return false;
  const int line = layout_->LineStep();
  // A page step keeps one line of overlap and is never less than one line. A 300-pixel window with
  // 16-pixel lines pages by 284.
  const int page = std::max(line, ClientHeight() - line);
  switch (key) {
    case VK_UP:
      ScrollTo(scroll_ - line);
      return true;
    case VK_DOWN:
      ScrollTo(scroll_ + line);
      return true;
    case VK_PRIOR:
      ScrollTo(scroll_ - page);
      return true;
    case VK_NEXT:
      ScrollTo(scroll_ + page);
      return true;
    case VK_HOME:
      ScrollTo(0);
      return true;
    case VK_END:
      ScrollTo(LargestScroll());
      return true;
    case VK_ESCAPE:
      // The close is posted, so the viewer closes after this handler has returned.
      PostMessageW(GetParent(hwnd_), WM_CLOSE, 0, 0);
      return true;
  }
  return false;
}

void HelpPage::OnScrollBar(WORD request) {
  static const struct {
    WORD request;
    WPARAM key;
  } kAsKeys[] = {{SB_LINEUP, VK_UP}, {SB_LINEDOWN, VK_DOWN}, {SB_PAGEUP, VK_PRIOR},
                 {SB_PAGEDOWN, VK_NEXT}, {SB_TOP, VK_HOME},   {SB_BOTTOM, VK_END}};
  // The bar's arrows, page areas and ends reuse the key steps, so both move the page by the same
  // amounts.
  for (const auto& k : kAsKeys)
    if (k.request == request) OnKey(k.key);
  if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // `nTrackPos` is the thumb's live position during a drag, and it is not limited to the 16 bits
    // of `wParam`.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd_, SB_VERT, &info);
    ScrollTo(info.nTrackPos);
  }
}

void HelpPage::OnButtonDown(POINT at) {
  SetFocus(hwnd_);
  // Capture keeps moves and the release coming when the stylus leaves the window.
  SetCapture(hwnd_);
  drag_.down = true;
  drag_.moved = false;
  drag_.start = at;
  drag_.startScroll = scroll_;
}

// The page follows the stylus once it has moved further than a tap would.
void HelpPage::OnMouseMove(POINT at) {
  if (!drag_.down) return;
  const int dy = at.y - drag_.start.y;
  // Within the system drag distance on both axes it is still a tap. Once moved, the drag stays a
  // drag even if the stylus returns.
  if (!drag_.moved && std::abs(dy) <= GetSystemMetrics(SM_CYDRAG) &&
      std::abs(at.x - drag_.start.x) <= GetSystemMetrics(SM_CXDRAG))
    return;
  drag_.moved = true;
  // Moving the stylus up scrolls down. A press at 120 with scroll 0, moved to 20, gives dy −100
  // and scroll 100.
  ScrollTo(drag_.startScroll - dy);
}

void HelpPage::OnButtonUp(POINT at) {
  if (!drag_.down) return;
  OnMouseMove(at);
  // The drag is copied first because `ReleaseCapture` sends `WM_CAPTURECHANGED`, which resets
  // `drag_`.
  const Drag drag = drag_;
  ReleaseCapture();
  drag_ = Drag();
  if (drag.moved) return;
  // The link is looked up where the stylus went down, not where it came up.
  const helpfile::LaidRun* link = LinkAt(drag.start);
  if (link) FollowLink(link->link);
}

const helpfile::LaidRun* HelpPage::LinkAt(POINT at) const {
  // Client y becomes page y by adding the scroll position.
  return layout_ ? layout_->LinkAt(at.x, at.y + scroll_) : nullptr;
}

void HelpPage::FollowLink(const std::wstring& id) {
  // A negative top, for an id without an anchor, leaves the page where it is.
  const int top = layout_->AnchorTop(id);
  if (top >= 0) ScrollTo(top);
}

}  // namespace pocketpc
