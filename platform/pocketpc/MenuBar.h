#pragma once
// Soft-key menu bars, drawn in the strip at the bottom of the emulated
// screen. A bar is built from the menu and the bar definition (RCDATA) of
// the same number in the owner's resources. The definition, a format of our
// own, is a list of 16-bit words:
//
//   version (1), key count (1 or 2),
//   then per key: command, caption string id (0: no caption),
//                 style (0 plain, 1 drop-down), pop-up index (0xFFFF: none)
//
// A plain key sends WM_COMMAND (command, lParam 0) to the owner; a
// drop-down key opens the pop-up at its index of the bar's menu, whose
// chosen command goes to the owner the same way. The keys F1 and F2 stand
// for the two soft-key buttons of the newest visible bar whose owner takes
// input; a window brought to the front makes its bars the newest. The bar is
// a window: ShowWindow shows and hides it.

#include <windows.h>

#include <string>
#include <vector>

namespace pocketpc {

// Messages a bar answers.
constexpr UINT kBarGetMenu = 0x592;     // returns the bar's menu (HMENU)
constexpr UINT kBarGetSubMenu = 0x591;  // lParam = a drop-down key's command: its pop-up

constexpr WORD kBarFormatVersion = 1;
constexpr WORD kBarKeyPlain = 0;
constexpr WORD kBarKeyDropDown = 1;
constexpr WORD kBarNoPopup = 0xFFFF;

struct SoftKey {
  WORD command = 0;
  WORD captionId = 0;
  WORD style = kBarKeyPlain;
  WORD popupIndex = kBarNoPopup;
};

// Reads a bar definition; false for a wrong version, a key count other than
// 1 or 2, a size that does not match, or an unknown style.
bool ParseMenuBarDefinition(const void* data, size_t size, std::vector<SoftKey>* keys);

// What CreateMenuBar needs: owner, the module holding the resources and
// the number of the menu and its definition; number 0 makes an empty bar
// (no keys, no menu).
constexpr DWORD kMenuBarHidden = 0x0001;  // created hidden

struct MenuBarRequest {
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  UINT barId = 0;
  DWORD flags = 0;
  HWND bar = nullptr;  // out: the bar window
};

// Creates the bar; false (with the last error set) when the owner is not a
// window or the menu or definition is missing or malformed.
bool CreateMenuBar(MenuBarRequest* request);

// Bars of the process (for the screen: they move when it turns).
bool IsMenuBar(HWND hwnd);
std::vector<HWND> MenuBars();
void PlaceMenuBars();

// The bars of `window` and of the windows inside it come above every other
// bar and take the soft keys, as the device shows the bar of the program in
// front.
void RaiseMenuBarsOf(HWND window);

// The captions of a bar's keys, left to right, as drawn.
std::vector<std::wstring> MenuBarCaptions(HWND bar);

// The rectangle of key `index` in the bar's client area.
RECT MenuBarKeyRect(HWND bar, int index);

}  // namespace pocketpc
