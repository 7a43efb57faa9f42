/*
 * Draws soft-key bars for device windows and carries out their keys. Each bar window holds its
 * `BarData` in its user data, and `BarList` keeps the live bars in order. `CreateMenuBar` reads
 * the keys from an `RT_RCDATA` resource and the menu with the same id, makes the bar a child of
 * the screen host or a popup owned by its owner, subclasses the owner so its bars die with it, and
 * installs the thread's keyboard hooks once. A tapped key, or F1/F2 routed by the hook to
 * `ActiveBar`, reaches `Activate`, which posts a `WM_COMMAND` to the owner or opens a popup. A
 * bar's `WM_NCDESTROY` removes it from the list and frees its data and menu.
 */
#include "platform/pocketpc/MenuBar.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/pocketpc/DeviceScreen.h"
#include "platform/win32/ScopedHandles.h"

namespace pocketpc {

namespace {

constexpr wchar_t kBarClass[] = L"PocketPCMenuBar";
// The id that tells this subclass apart from others on the owner window.
constexpr UINT_PTR kOwnerSubclass = 0x4251;
constexpr UINT kPressKey = WM_APP + 2;  // wParam: the key's index
constexpr UINT kKeyF1Message = 0x004D;  // WM_KEYF1, which the SDK headers leave out
constexpr COLORREF kBarColour = RGB(40, 44, 56);
constexpr COLORREF kPressedColour = RGB(96, 104, 132);
constexpr COLORREF kSeparatorColour = RGB(120, 124, 136);

// `captions` runs parallel to `keys`, one entry per key. `pressed` is the index of the key held by
// the stylus, or −1.
struct BarData {
  HWND owner = nullptr;
  HMENU menu = nullptr;
  std::vector<SoftKey> keys;
  std::vector<std::wstring> captions;
  int pressed = -1;
};

// The list holds bars in creation order until `RaiseMenuBarsOf` reorders it; `ActiveBar` prefers
// bars nearer its end.
std::vector<HWND>& BarList() {
  static std::vector<HWND> bars;
  return bars;
}

BarData* DataOf(HWND bar) { return reinterpret_cast<BarData*>(GetWindowLongPtrW(bar, GWLP_USERDATA)); }

// Reads the little-endian 16-bit word at word `index`, so index 1 is bytes 2 and 3. For example,
// bytes 0x34, 0x12 give 0x1234.
WORD WordAt(const unsigned char* bytes, size_t index) {
  return static_cast<WORD>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

// Returns −1 when x lies in no key or the bar has no data. On a one-key bar the right half is not
// a key.
int KeyAt(HWND bar, int x) {
  const BarData* data = DataOf(bar);
  for (size_t i = 0; data && i < data->keys.size(); ++i) {
    RECT r = MenuBarKeyRect(bar, static_cast<int>(i));
    if (x >= r.left && x < r.right) return static_cast<int>(i);
  }
  return -1;
}

void SendCommand(const BarData& data, WORD command) {
  // Posted, so that a command that closes the owner does not destroy the
  // bar inside its own handler.
  PostMessageW(data.owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void OpenPopup(HWND bar, const BarData& data, int index) {
  HMENU popup = GetSubMenu(data.menu, data.keys[index].popupIndex);
  if (!popup) return;
  RECT key = MenuBarKeyRect(bar, index);
  // The popup's bottom-right corner is the key's top-right corner, so the menu opens above the
  // bar.
  POINT corner = {key.right, 0};
  ClientToScreen(bar, &corner);
  // `TPM_RETURNCMD` returns the chosen command instead of sending it; 0 means the menu was
  // dismissed.
  UINT command = TrackPopupMenuEx(popup, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                  corner.x, corner.y, bar, nullptr);
  if (command) SendCommand(data, static_cast<WORD>(command));
}

void Activate(HWND bar, int index) {
  BarData* data = DataOf(bar);
  // Out-of-range indices are ignored, such as F2 on a one-key bar or either soft key on a bar
  // without keys.
  if (!data || index < 0 || index >= static_cast<int>(data->keys.size())) return;
  if (data->keys[index].style == kBarKeyDropDown)
    OpenPopup(bar, *data, index);
  else
    SendCommand(*data, data->keys[index].command);
}

// The bar the soft-key buttons act on: the newest visible one whose owner
// takes input (a modal dialog's bar rather than the frame's behind it). A
// bar without keys takes them too and does nothing with them, so that they
// do not act on a window it covers.
HWND ActiveBar() {
  const auto& bars = BarList();
  for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
    const BarData* data = DataOf(*it);
    if (!data || !IsWindowVisible(*it)) continue;
    // A modal dialog that disables the owner's top-level window also hides the owner's bar from
    // the soft keys. For a top-level owner, `GA_ROOT` is the owner itself.
    HWND root = GetAncestor(data->owner, GA_ROOT);
    if (IsWindowEnabled(data->owner) && (!root || IsWindowEnabled(root))) return *it;
  }
  return nullptr;
}

// F1 and F2 are the handheld's two soft-key buttons.
LRESULT CALLBACK SoftKeyHook(int code, WPARAM wParam, LPARAM lParam) {
  // Bit 31 is set on release and bit 30 on auto-repeat. A key acts only on its first press, not
  // while it is held.
  const bool pressed = (lParam & 0x80000000) == 0 && (lParam & 0x40000000) == 0;
  if (code == HC_ACTION && (wParam == VK_F1 || wParam == VK_F2)) {
    if (HWND bar = ActiveBar()) {
      if (pressed) PostMessageW(bar, kPressKey, wParam == VK_F1 ? 0 : 1, 0);
      // Press and release are both swallowed while any bar is active, even a bar without keys.
      return 1;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Wine posts WM_KEYF1 for an F1 press before the keyboard hook sees the key,
// and its default processing opens help: while a bar takes F1 the posted
// message is dropped, so the soft key is the key's only effect.
LRESULT CALLBACK DropTakenF1(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    MSG* msg = reinterpret_cast<MSG*>(lParam);
    // A `WH_GETMESSAGE` hook can only change the message, so it is turned into `WM_NULL` instead
    // of being removed.
    if (msg && msg->message == kKeyF1Message && ActiveBar()) msg->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void InstallSoftKeyHook() {
  // The static initialisers run once, on the first bar, so both hooks are set once, for the
  // creating thread only.
  static HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, SoftKeyHook, nullptr, GetCurrentThreadId());
  static HHOOK f1Hook = SetWindowsHookExW(WH_GETMESSAGE, DropTakenF1, nullptr, GetCurrentThreadId());
  (void)hook;
  (void)f1Hook;
}

void DrawDropDownMark(HDC dc, const RECT& key, int scale) {
  // An upward triangle centred 10 scaled pixels from the key's right edge, 6 scaled pixels wide.
  const int cx = key.right - 10 * scale, cy = (key.top + key.bottom) / 2;
  const POINT mark[] = {{cx - 3 * scale, cy + 2 * scale}, {cx + 3 * scale, cy + 2 * scale}, {cx, cy - 2 * scale}};
  win32::ScopedBrush white(CreateSolidBrush(RGB(255, 255, 255)));
  win32::ScopedSelect brush(dc, white.Get());
  // The null pen means only the white fill is drawn, without an outline.
  win32::ScopedSelect pen(dc, GetStockObject(NULL_PEN));
  Polygon(dc, mark, 3);
}

void PaintBar(HWND bar) {
  win32::ScopedPaint paint(bar);
  const BarData* data = DataOf(bar);
  HDC dc = paint.Get();
  RECT client{};
  GetClientRect(bar, &client);
  win32::ScopedBrush fill(CreateSolidBrush(kBarColour));
  FillRect(dc, &client, fill.Get());
  // A bar without data still gets its background.
  if (!data) return;
  const int scale = ScreenScale();
  // A negative height asks for a character height of 12 pixels per scale step.
  win32::ScopedFont font(CreateFontW(-12 * scale, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                     DEFAULT_QUALITY, 0, L"Tahoma"));
  win32::ScopedSelect select(dc, font.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  for (size_t i = 0; i < data->keys.size(); ++i) {
    RECT key = MenuBarKeyRect(bar, static_cast<int>(i));
    if (static_cast<int>(i) == data->pressed) {
      win32::ScopedBrush pressed(CreateSolidBrush(kPressedColour));
      FillRect(dc, &key, pressed.Get());
    }
    DrawTextW(dc, data->captions[i].c_str(), -1, &key, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (data->keys[i].style == kBarKeyDropDown) DrawDropDownMark(dc, key, scale);
    // Each key after the first gets a 1-pixel separator on its left edge, inset 3 scaled pixels at
    // top and bottom.
    if (i > 0) {
      RECT line = {key.left, key.top + 3 * scale, key.left + 1, key.bottom - 3 * scale};
      win32::ScopedBrush separator(CreateSolidBrush(kSeparatorColour));
      FillRect(dc, &line, separator.Get());
    }
  }
}

void ForgetBar(HWND bar) {
  auto& bars = BarList();
  bars.erase(std::remove(bars.begin(), bars.end(), bar), bars.end());
  // The `unique_ptr` frees the data on return, and clearing the user data makes later `DataOf`
  // calls return null.
  std::unique_ptr<BarData> data(DataOf(bar));
  SetWindowLongPtrW(bar, GWLP_USERDATA, 0);
  // The bar owns its menu, so the menu goes with it.
  if (data && data->menu) DestroyMenu(data->menu);
}

LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintBar(bar);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      // Tapping the bar neither activates it nor takes the focus from the owner.
      return MA_NOACTIVATE;  // the owner keeps the focus
    case WM_LBUTTONDOWN:
      if (BarData* data = DataOf(bar)) {
        // The `short` cast keeps x negative when the stylus is left of the bar, which hits no key.
        data->pressed = KeyAt(bar, static_cast<short>(LOWORD(lParam)));
        SetCapture(bar);
        InvalidateRect(bar, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (BarData* data = DataOf(bar)) {
        // A key acts only when the release lands on the key that was pressed; sliding off cancels
        // it.
        int pressed = std::exchange(data->pressed, -1);
        if (GetCapture() == bar) ReleaseCapture();
        InvalidateRect(bar, nullptr, FALSE);
        if (pressed >= 0 && pressed == KeyAt(bar, static_cast<short>(LOWORD(lParam)))) Activate(bar, pressed);
      }
      return 0;
    case kPressKey:
      Activate(bar, static_cast<int>(wParam));
      return 0;
    case kBarGetMenu:
      if (const BarData* data = DataOf(bar)) return reinterpret_cast<LRESULT>(data->menu);
      return 0;
    case kBarGetSubMenu:
      // `lParam` names a drop-down key by its command; the result is that key's popup, or 0.
      if (const BarData* data = DataOf(bar)) {
        for (const SoftKey& key : data->keys)
          if (key.command == static_cast<WORD>(lParam) && key.style == kBarKeyDropDown)
            return reinterpret_cast<LRESULT>(GetSubMenu(data->menu, key.popupIndex));
      }
      return 0;
    case WM_NCDESTROY:
      ForgetBar(bar);
      break;
  }
  return DefWindowProcW(bar, message, wParam, lParam);
}

// Bars that live in the host go with their owner.
LRESULT CALLBACK OwnerSubclass(HWND owner, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_DESTROY) {
    // `MenuBars` returns a copy, so `ForgetBar`, run by `DestroyWindow`, can erase from `BarList`
    // during this loop.
    for (HWND bar : MenuBars())
      if (const BarData* data = DataOf(bar); data && data->owner == owner) DestroyWindow(bar);
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(owner, OwnerSubclass, kOwnerSubclass);
  }
  return DefSubclassProc(owner, message, wParam, lParam);
}

void PlaceBar(HWND bar) {
  const ScreenSize s = GetScreenSize();
  // The bar covers the bottom of the device screen, full width and one soft-key bar high. Popup
  // bars take desktop coordinates, while child bars use the host's.
  RECT r = {0, s.height - SoftKeyBarHeight(), s.width, s.height};
  if (!(GetWindowLongW(bar, GWL_STYLE) & WS_CHILD)) r = DeviceToDesktop(r);
  SetWindowPos(bar, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
}

bool LoadDefinition(HINSTANCE instance, UINT barId, std::vector<SoftKey>* keys) {
  HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(barId), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!resource) return false;
  HGLOBAL loaded = LoadResource(instance, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  // Only a resource that exists but fails to load or parse sets `ERROR_INVALID_DATA`; a missing
  // one keeps `FindResourceW`'s error.
  if (!bytes || !ParseMenuBarDefinition(bytes, SizeofResource(instance, resource), keys)) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  return true;
}

// Creation fails unless every drop-down key names a popup that the menu has.
bool PopupsExist(HMENU menu, const std::vector<SoftKey>& keys) {
  for (const SoftKey& key : keys)
    if (key.style == kBarKeyDropDown && !GetSubMenu(menu, key.popupIndex)) return false;
  return true;
}

HWND CreateBarWindow(HWND owner, HINSTANCE instance, bool hidden) {
  WNDCLASSW wc{};
  // A bar that the screen's turn resizes repaints whole: its key split moves.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = BarProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kBarClass;
  RegisterClassW(&wc);  // already registered after the first bar
  HWND host = GetScreenHost();
  // An owner inside the screen host gets a child bar of the host. Any other owner gets a popup it
  // owns, which does not take activation.
  const bool inHost = owner == host || IsChild(host, owner);
  DWORD style = (inHost ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP) | (hidden ? 0 : WS_VISIBLE);
  return CreateWindowExW(inHost ? 0 : WS_EX_NOACTIVATE, kBarClass, L"", style, 0, 0, 0, 0,
                         inHost ? host : owner, nullptr, instance, nullptr);
}

}  // namespace

bool ParseMenuBarDefinition(const void* data, size_t size, std::vector<SoftKey>* keys) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  // The data is word 0, the version; word 1, the count; then four words per key: command, caption
  // id, style, popup index.
  if (!bytes || size < 4 || WordAt(bytes, 0) != kBarFormatVersion) return false;
  const WORD count = WordAt(bytes, 1);
  // One or two keys, matching the two slots, and exactly 4 + 8×count bytes; two keys need 20.
  if (count < 1 || count > 2 || size != 4 + count * 8u) return false;
  std::vector<SoftKey> parsed;
  for (WORD i = 0; i < count; ++i) {
    SoftKey key;
    key.command = WordAt(bytes, 2 + 4 * i);
    key.captionId = WordAt(bytes, 3 + 4 * i);
    key.style = WordAt(bytes, 4 + 4 * i);
    key.popupIndex = WordAt(bytes, 5 + 4 * i);
    if (key.style != kBarKeyPlain && key.style != kBarKeyDropDown) return false;
    if (key.style == kBarKeyDropDown && key.popupIndex == kBarNoPopup) return false;
    parsed.push_back(key);
  }
  *keys = std::move(parsed);
  return true;
}

bool CreateMenuBar(MenuBarRequest* request) {
  if (!request || !IsWindow(request->owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  request->bar = nullptr;
  auto data = std::make_unique<BarData>();
  data->owner = request->owner;
  // A bar id of 0 makes a bar without keys or menu, like the help viewer's.
  if (request->barId != 0) {
    if (!LoadDefinition(request->instance, request->barId, &data->keys)) return false;
    data->menu = LoadMenuW(request->instance, MAKEINTRESOURCEW(request->barId));
    if (!data->menu) return false;
    if (!PopupsExist(data->menu, data->keys)) {
      DestroyMenu(data->menu);
      SetLastError(ERROR_INVALID_DATA);
      return false;
    }
  }
  for (const SoftKey& key : data->keys) {
    wchar_t caption[64] = L"";
    // A caption id of 0 leaves the key's caption empty.
    if (key.captionId) LoadStringW(request->instance, key.captionId, caption, 64);
    data->captions.push_back(caption);
  }
  HWND bar = CreateBarWindow(request->owner, request->instance, (request->flags & kMenuBarHidden) != 0);
  if (!bar) {
    DestroyMenu(data->menu);
    return false;
  }
  // The window now owns the data, and `ForgetBar` frees it.
  SetWindowLongPtrW(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data.release()));
  BarList().push_back(bar);
  // Repeating this with the same procedure and id for a second bar on the same owner does not add
  // a second subclass.
  SetWindowSubclass(request->owner, OwnerSubclass, kOwnerSubclass, 0);
  InstallSoftKeyHook();
  PlaceBar(bar);
  request->bar = bar;
  return true;
}

// A copy, so callers may destroy bars while they walk it.
std::vector<HWND> MenuBars() { return BarList(); }

void RaiseMenuBarsOf(HWND window) {
  auto& bars = BarList();
  auto belongs = [window](HWND bar) {
    const BarData* data = DataOf(bar);
    return data && (data->owner == window || IsChild(window, data->owner));
  };
  // Kept in their order among themselves, after every other bar.
  auto raised = std::stable_partition(bars.begin(), bars.end(), [&](HWND bar) { return !belongs(bar); });
  for (auto it = raised; it != bars.end(); ++it)
    SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool IsMenuBar(HWND hwnd) {
  const auto& bars = BarList();
  return std::find(bars.begin(), bars.end(), hwnd) != bars.end();
}

void PlaceMenuBars() {
  for (HWND bar : MenuBars()) PlaceBar(bar);
}

std::vector<std::wstring> MenuBarCaptions(HWND bar) {
  const BarData* data = DataOf(bar);
  return data ? data->captions : std::vector<std::wstring>();
}

RECT MenuBarKeyRect(HWND bar, int index) {
  RECT client{};
  GetClientRect(bar, &client);
  // There are always two slots, and key i spans right×i/2 to right×(i+1)/2. On a 240-pixel bar,
  // key 0 spans 0–120 and key 1 spans 120–240.
  const int slots = 2;  // a lone key takes the left half
  return RECT{client.right * index / slots, 0, client.right * (index + 1) / slots, client.bottom};
}

}  // namespace pocketpc
